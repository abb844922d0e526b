#pragma once

// The toolkit's own texts (context menus, standard buttons) in Czech, whatever the locale:
// the whole interface is Czech. Returns whether the catalogue was found.
bool LoadQtCzechTexts();
