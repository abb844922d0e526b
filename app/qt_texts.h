#pragma once

// The toolkit's own texts (context menus, standard buttons) in Czech, whatever the locale:
// the whole interface is Czech. The catalogue is compiled in. Returns whether it loaded.
bool LoadQtCzechTexts();
