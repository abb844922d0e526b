// Both name-day calendars, one text per day of a leap year.
#include "namedays_data.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace dnivo::calendar {
namespace {

// The texts as written, by month and day (both from 0); nullptr past a month's end. Only the
// compiler reads these: the program holds them packed (below).
using DaySource = std::array<std::array<const char16_t*, 31>, 12>;

// clang-format off
constexpr DaySource kCzechSource = {{
    {{ // January
        u"Nový rok, Den obnovy sam.čes.státu", // 1
        u"Karina", // 2
        u"Radmila", // 3
        u"Diana", // 4
        u"Dalimil", // 5
        u"Tři králové", // 6
        u"Vilma", // 7
        u"Čestmír", // 8
        u"Vladan", // 9
        u"Břetislav", // 10
        u"Bohdana", // 11
        u"Pravoslav", // 12
        u"Edita", // 13
        u"Radovan", // 14
        u"Alice", // 15
        u"Ctirad", // 16
        u"Drahoslav", // 17
        u"Vladislav", // 18
        u"Doubravka", // 19
        u"Ilona", // 20
        u"Běla", // 21
        u"Slavomír", // 22
        u"Zdeněk", // 23
        u"Milena", // 24
        u"Miloš", // 25
        u"Zora", // 26
        u"Ingrid", // 27
        u"Otýlie", // 28
        u"Zdislava", // 29
        u"Robin", // 30
        u"Marika", // 31
    }},
    {{ // February
        u"Hynek", // 1
        u"Nela, Hromnice", // 2
        u"Blažej", // 3
        u"Jarmila", // 4
        u"Dobromila", // 5
        u"Vanda", // 6
        u"Veronika", // 7
        u"Milada", // 8
        u"Apolena", // 9
        u"Mojmír", // 10
        u"Božena", // 11
        u"Slavěna", // 12
        u"Věnceslav", // 13
        u"Valentýn", // 14
        u"Jiřina", // 15
        u"Ljuba", // 16
        u"Miloslava", // 17
        u"Gizela", // 18
        u"Patrik", // 19
        u"Oldřich", // 20
        u"Lenka", // 21
        u"Petr", // 22
        u"Svatopluk", // 23
        u"Matěj", // 24
        u"Liliana", // 25
        u"Dorota", // 26
        u"Alexandr", // 27
        u"Lumír", // 28
        u"Horymír", // 29
    }},
    {{ // March
        u"Bedřich", // 1
        u"Anežka", // 2
        u"Kamil", // 3
        u"Stela", // 4
        u"Kazimír", // 5
        u"Miroslav", // 6
        u"Tomáš", // 7
        u"Gabriela", // 8
        u"Františka", // 9
        u"Viktorie", // 10
        u"Anděla", // 11
        u"Řehoř (Den přijetí ČR do NATO)", // 12
        u"Růžena", // 13
        u"Rút/Matylda", // 14
        u"Ida", // 15
        u"Elena/Herbert", // 16
        u"Vlastimil", // 17
        u"Eduard", // 18
        u"Josef", // 19
        u"Světlana", // 20
        u"Radek", // 21
        u"Leona", // 22
        u"Ivona", // 23
        u"Gabriel", // 24
        u"Marián", // 25
        u"Emanuel", // 26
        u"Dita", // 27
        u"Soňa", // 28
        u"Taťána", // 29
        u"Arnošt", // 30
        u"Kvido", // 31
    }},
    {{ // April
        u"Hugo", // 1
        u"Erika", // 2
        u"Richard", // 3
        u"Ivana", // 4
        u"Miroslava", // 5
        u"Vendula", // 6
        u"Heřman/Hermína", // 7
        u"Ema", // 8
        u"Dušan", // 9
        u"Darja", // 10
        u"Izabela", // 11
        u"Julius", // 12
        u"Aleš", // 13
        u"Vincenc", // 14
        u"Anastázie", // 15
        u"Irena", // 16
        u"Rudolf", // 17
        u"Valérie", // 18
        u"Rostislav", // 19
        u"Marcela", // 20
        u"Alexandra", // 21
        u"Evženie", // 22
        u"Vojtěch", // 23
        u"Jiří", // 24
        u"Marek", // 25
        u"Oto", // 26
        u"Jaroslav", // 27
        u"Vlastislav", // 28
        u"Robert", // 29
        u"Blahoslav", // 30
    }},
    {{ // May
        u"Svátek práce", // 1
        u"Zikmund", // 2
        u"Alexej", // 3
        u"Květoslav", // 4
        u"Klaudie (Květnové povstání čes.lidu)", // 5
        u"Radoslav", // 6
        u"Stanislav", // 7
        u"Den osvobození od fašismu", // 8
        u"Ctibor, Den matek", // 9
        u"Blažena", // 10
        u"Svatava", // 11
        u"Pankrác", // 12
        u"Servác", // 13
        u"Bonifác", // 14
        u"Žofie", // 15
        u"Přemysl", // 16
        u"Aneta", // 17
        u"Nataša", // 18
        u"Ivo", // 19
        u"Zbyšek", // 20
        u"Monika", // 21
        u"Emil", // 22
        u"Vladimír", // 23
        u"Jana", // 24
        u"Viola", // 25
        u"Filip", // 26
        u"Valdemar", // 27
        u"Vilém", // 28
        u"Maxmilián", // 29
        u"Ferdinand", // 30
        u"Kamila", // 31
    }},
    {{ // June
        u"Laura", // 1
        u"Jarmil", // 2
        u"Tamara", // 3
        u"Dalibor", // 4
        u"Dobroslav", // 5
        u"Norbert", // 6
        u"Iveta/Slavoj", // 7
        u"Medard", // 8
        u"Stanislava", // 9
        u"Gita", // 10
        u"Bruno", // 11
        u"Antonie", // 12
        u"Antonín", // 13
        u"Roland", // 14
        u"Vít", // 15
        u"Zbyněk", // 16
        u"Adolf", // 17
        u"Milan", // 18
        u"Leoš", // 19
        u"Květa", // 20
        u"Alois", // 21
        u"Pavla", // 22
        u"Zdeňka", // 23
        u"Jan", // 24
        u"Ivan", // 25
        u"Adriana", // 26
        u"Ladislav", // 27
        u"Lubomír", // 28
        u"Petr a Pavel", // 29
        u"Šárka", // 30
    }},
    {{ // July
        u"Jaroslava", // 1
        u"Patricie", // 2
        u"Radomír", // 3
        u"Prokop", // 4
        u"Den slovanských věrozvěstů", // 5
        u"Den upálení mistra Jana Husa", // 6
        u"Bohuslava", // 7
        u"Nora", // 8
        u"Drahoslava", // 9
        u"Libuše/Amálie", // 10
        u"Olga", // 11
        u"Bořek", // 12
        u"Markéta", // 13
        u"Karolína", // 14
        u"Jindřich", // 15
        u"Luboš", // 16
        u"Martina", // 17
        u"Drahomíra", // 18
        u"Čeněk", // 19
        u"Ilja", // 20
        u"Vítězslav", // 21
        u"Magdaléna", // 22
        u"Libor", // 23
        u"Kristýna", // 24
        u"Jakub", // 25
        u"Anna", // 26
        u"Věroslav", // 27
        u"Viktor", // 28
        u"Marta", // 29
        u"Bořivoj", // 30
        u"Ignác", // 31
    }},
    {{ // August
        u"Oskar", // 1
        u"Gustav", // 2
        u"Miluše", // 3
        u"Dominik", // 4
        u"Kristián", // 5
        u"Oldřiška", // 6
        u"Lada", // 7
        u"Soběslav", // 8
        u"Roman", // 9
        u"Vavřinec", // 10
        u"Zuzana", // 11
        u"Klára", // 12
        u"Alena", // 13
        u"Alan", // 14
        u"Hana", // 15
        u"Jáchym", // 16
        u"Petra", // 17
        u"Helena", // 18
        u"Ludvík", // 19
        u"Bernard", // 20
        u"Johana", // 21
        u"Bohuslav", // 22
        u"Sandra", // 23
        u"Bartoloměj", // 24
        u"Radim", // 25
        u"Luděk", // 26
        u"Otakar", // 27
        u"Augustýn", // 28
        u"Evelína", // 29
        u"Vladěna", // 30
        u"Pavlína", // 31
    }},
    {{ // September
        u"Linda/Samuel", // 1
        u"Adéla", // 2
        u"Bronislav", // 3
        u"Jindřiška", // 4
        u"Boris", // 5
        u"Boleslav", // 6
        u"Regína", // 7
        u"Mariana", // 8
        u"Daniela", // 9
        u"Irma", // 10
        u"Denisa", // 11
        u"Marie", // 12
        u"Lubor", // 13
        u"Radka", // 14
        u"Jolana", // 15
        u"Ludmila", // 16
        u"Naděžda", // 17
        u"Kryštof", // 18
        u"Zita", // 19
        u"Oleg", // 20
        u"Matouš", // 21
        u"Darina", // 22
        u"Berta", // 23
        u"Jaromír", // 24
        u"Zlata", // 25
        u"Andrea", // 26
        u"Jonáš", // 27
        u"Václav, Den české státnosti", // 28
        u"Michal", // 29
        u"Jeroným", // 30
    }},
    {{ // October
        u"Igor", // 1
        u"Olívie/Oliver", // 2
        u"Bohumil", // 3
        u"František", // 4
        u"Eliška", // 5
        u"Hanuš", // 6
        u"Justýna", // 7
        u"Věra", // 8
        u"Štefan/Sára", // 9
        u"Marina", // 10
        u"Andrej", // 11
        u"Marcel", // 12
        u"Renáta", // 13
        u"Agáta", // 14
        u"Tereza", // 15
        u"Havel", // 16
        u"Hedvika", // 17
        u"Lukáš", // 18
        u"Michaela", // 19
        u"Vendelín", // 20
        u"Brigita", // 21
        u"Sabina", // 22
        u"Teodor", // 23
        u"Nina", // 24
        u"Beáta", // 25
        u"Erik", // 26
        u"Šarlota/Zoe", // 27
        u"Den vzniku samostat.čsl.státu", // 28
        u"Silvie", // 29
        u"Tadeáš", // 30
        u"Štěpánka", // 31
    }},
    {{ // November
        u"Felix", // 1
        u"Památka zesnulých", // 2
        u"Hubert", // 3
        u"Karel", // 4
        u"Miriam", // 5
        u"Liběna", // 6
        u"Saskie", // 7
        u"Bohumír", // 8
        u"Bohdan", // 9
        u"Evžen", // 10
        u"Martin", // 11
        u"Benedikt", // 12
        u"Tibor", // 13
        u"Sáva", // 14
        u"Leopold", // 15
        u"Otmar", // 16
        u"Mahulena, Den boje za svob. a dem.", // 17
        u"Romana", // 18
        u"Alžběta", // 19
        u"Nikola", // 20
        u"Albert", // 21
        u"Cecílie", // 22
        u"Klement", // 23
        u"Emílie", // 24
        u"Kateřina", // 25
        u"Artur", // 26
        u"Xenie", // 27
        u"René", // 28
        u"Zina", // 29
        u"Ondřej", // 30
    }},
    {{ // December
        u"Iva", // 1
        u"Blanka", // 2
        u"Svatoslav", // 3
        u"Barbora", // 4
        u"Jitka", // 5
        u"Mikuláš", // 6
        u"Benjamín", // 7
        u"Květoslava", // 8
        u"Vratislav", // 9
        u"Julie", // 10
        u"Dana", // 11
        u"Simona", // 12
        u"Lucie", // 13
        u"Lýdie", // 14
        u"Radana", // 15
        u"Albína", // 16
        u"Daniel", // 17
        u"Miloslav", // 18
        u"Ester", // 19
        u"Dagmar", // 20
        u"Natálie", // 21
        u"Šimon", // 22
        u"Vlasta", // 23
        u"Adam a Eva, Štědrý den", // 24
        u"1.svátek vánoční", // 25
        u"Štěpán, 2.svátek vánoční", // 26
        u"Žaneta", // 27
        u"Bohumila", // 28
        u"Judita", // 29
        u"David", // 30
        u"Silvestr", // 31
    }},
}};

// Laid out exactly as the Czech table: each month row has 31 slots, and a row given fewer texts
// leaves its remaining slots value-initialised to nullptr. February's 29 entries leave slots 29
// and 30 (from 0) empty, and April's 30 entries leave slot 30 empty. Those null slots are what
// make days past a month's end come back as empty text.
constexpr DaySource kSlovakSource = {{
    {{ // January
        u"Nový rok, Deň vzniku Slovenskej rep.", // 1
        u"Alexander", // 2
        u"Daniela", // 3
        u"Drahoslav", // 4
        u"Andrea", // 5
        u"Antónia, Zjavenie Pána", // 6
        u"Bohuslava", // 7
        u"Severín", // 8
        u"Alexej", // 9
        u"Dáša", // 10
        u"Malvína", // 11
        u"Ernest", // 12
        u"Rastislav", // 13
        u"Radovan", // 14
        u"Dobroslav", // 15
        u"Kristína", // 16
        u"Nataša", // 17
        u"Bohdana", // 18
        u"Drahomíra", // 19
        u"Dalibor", // 20
        u"Vincent", // 21
        u"Zora", // 22
        u"Miloš", // 23
        u"Timotej", // 24
        u"Gejza", // 25
        u"Tamara", // 26
        u"Bohuš", // 27
        u"Alfonz", // 28
        u"Gašpar", // 29
        u"Ema", // 30
        u"Emil", // 31
    }},
    {{ // February
        u"Tatiana", // 1
        u"Erik/Erika", // 2
        u"Blažej", // 3
        u"Veronika", // 4
        u"Agáta", // 5
        u"Dorota", // 6
        u"Vanda", // 7
        u"Zoja", // 8
        u"Zdenko", // 9
        u"Gabriela", // 10
        u"Dezider", // 11
        u"Perla", // 12
        u"Arpád", // 13
        u"Valentín", // 14
        u"Pravoslav", // 15
        u"Ida", // 16
        u"Miloslava", // 17
        u"Jaromír", // 18
        u"Vlasta", // 19
        u"Lívia", // 20
        u"Eleonóra", // 21
        u"Etela", // 22
        u"Roman/Romana", // 23
        u"Matej", // 24
        u"Frederik/Frederika", // 25
        u"Viktor", // 26
        u"Alexander", // 27
        u"Zlatica", // 28
        u"Radomír", // 29
    }},
    {{ // March
        u"Albín", // 1
        u"Anežka", // 2
        u"Bohumil/Bohumila", // 3
        u"Kazimír", // 4
        u"Fridrich", // 5
        u"Radoslav", // 6
        u"Tomáš", // 7
        u"Alan/Alana", // 8
        u"Františka", // 9
        u"Branislav/Bruno", // 10
        u"Angela", // 11
        u"Gregor", // 12
        u"Vlastimil", // 13
        u"Matilda", // 14
        u"Svetlana", // 15
        u"Boleslav", // 16
        u"Ľubica", // 17
        u"Eduard", // 18
        u"Jozef", // 19
        u"Víťazoslav", // 20
        u"Blahoslav", // 21
        u"Beňadik", // 22
        u"Adrián", // 23
        u"Gabriel", // 24
        u"Marián", // 25
        u"Emanuel", // 26
        u"Alena", // 27
        u"Soňa", // 28
        u"Miroslav", // 29
        u"Vieroslava", // 30
        u"Benjamín", // 31
    }},
    {{ // April
        u"Hugo", // 1
        u"Zita", // 2
        u"Richard", // 3
        u"Izidor", // 4
        u"Miroslava", // 5
        u"Irena", // 6
        u"Zoltán", // 7
        u"Albert", // 8
        u"Milena", // 9
        u"Igor", // 10
        u"Július", // 11
        u"Estera", // 12
        u"Aleš", // 13
        u"Justína", // 14
        u"Fedor", // 15
        u"Dana", // 16
        u"Rudolf", // 17
        u"Valér", // 18
        u"Jela", // 19
        u"Marcel", // 20
        u"Ervín", // 21
        u"Slavomír", // 22
        u"Vojtech", // 23
        u"Juraj", // 24
        u"Marek", // 25
        u"Jaroslava", // 26
        u"Jaroslav", // 27
        u"Jarmila", // 28
        u"Lea", // 29
        u"Anastázia", // 30
    }},
    {{ // May
        u"Sviatok práce", // 1
        u"Žigmund", // 2
        u"Galina", // 3
        u"Florián", // 4
        u"Lesana", // 5
        u"Hermína", // 6
        u"Monika", // 7
        u"Ingrida, Deň víťazstva nad fašizmom", // 8
        u"Roland", // 9
        u"Viktória", // 10
        u"Blažena", // 11
        u"Pankrác", // 12
        u"Servác", // 13
        u"Bonifác", // 14
        u"Žofia", // 15
        u"Svetozár", // 16
        u"Gizela", // 17
        u"Viola", // 18
        u"Gertrúda", // 19
        u"Bernard", // 20
        u"Zina", // 21
        u"Júlia/Juliana", // 22
        u"Želmíra", // 23
        u"Ela", // 24
        u"Urban", // 25
        u"Dušan", // 26
        u"Iveta", // 27
        u"Viliam", // 28
        u"Vilma", // 29
        u"Ferdinand", // 30
        u"Petronela", // 31
    }},
    {{ // June
        u"Žaneta", // 1
        u"Xénia", // 2
        u"Karolína", // 3
        u"Lenka", // 4
        u"Laura", // 5
        u"Norbert", // 6
        u"Róbert", // 7
        u"Medard", // 8
        u"Stanislava", // 9
        u"Margaréta", // 10
        u"Dobroslava", // 11
        u"Zlatko", // 12
        u"Anton", // 13
        u"Vasil", // 14
        u"Vít", // 15
        u"Blanka", // 16
        u"Adolf", // 17
        u"Vratislav", // 18
        u"Alfréd", // 19
        u"Valéria", // 20
        u"Alojz", // 21
        u"Paulína", // 22
        u"Sidónia", // 23
        u"Ján", // 24
        u"Tadeáš", // 25
        u"Adriana", // 26
        u"Ladislav", // 27
        u"Beáta", // 28
        u"Peter/Petra/Pavol", // 29
        u"Melánia", // 30
    }},
    {{ // July
        u"Diana", // 1
        u"Berta", // 2
        u"Miloslav", // 3
        u"Prokop", // 4
        u"Sviatok sv.Cyrila a sv.Metoda", // 5
        u"Patrícia", // 6
        u"Oliver", // 7
        u"Ivan", // 8
        u"Lujza", // 9
        u"Amália", // 10
        u"Milota", // 11
        u"Nina", // 12
        u"Margita", // 13
        u"Kamil", // 14
        u"Henrich", // 15
        u"Drahomír", // 16
        u"Bohuslav", // 17
        u"Kamila", // 18
        u"Dušana", // 19
        u"Iľja", // 20
        u"Daniel", // 21
        u"Magdaléna", // 22
        u"Oľga", // 23
        u"Vladimír", // 24
        u"Jakub", // 25
        u"Anna", // 26
        u"Božena", // 27
        u"Krištof", // 28
        u"Marta", // 29
        u"Libuša", // 30
        u"Ignác", // 31
    }},
    {{ // August
        u"Božidara", // 1
        u"Gustáv", // 2
        u"Jerguš", // 3
        u"Dominik", // 4
        u"Hortenzia", // 5
        u"Jozefína", // 6
        u"Štefánia", // 7
        u"Oskar", // 8
        u"Ľubomíra", // 9
        u"Vavrinec", // 10
        u"Zuzana", // 11
        u"Darina", // 12
        u"Ľubomír", // 13
        u"Mojmír", // 14
        u"Marcela", // 15
        u"Leonard", // 16
        u"Milica", // 17
        u"Elena", // 18
        u"Lýdia", // 19
        u"Anabela", // 20
        u"Jana", // 21
        u"Tichomír", // 22
        u"Filip", // 23
        u"Bartolomej", // 24
        u"Ľudovít", // 25
        u"Samuel", // 26
        u"Silvia", // 27
        u"Augustín", // 28
        u"Nikola, Deň Sloven.Nár.Povstania", // 29
        u"Ružena", // 30
        u"Nora", // 31
    }},
    {{ // September
        u"Drahoslava, Deň Ústavy Sloven.rep.", // 1
        u"Linda", // 2
        u"Belo", // 3
        u"Rozália", // 4
        u"Regína", // 5
        u"Alica", // 6
        u"Marianna", // 7
        u"Miriama", // 8
        u"Martina", // 9
        u"Oleg", // 10
        u"Bystrík", // 11
        u"Mária", // 12
        u"Ctibor", // 13
        u"Ľudomil", // 14
        u"Jolana, Sedembolestná Panna Mária", // 15
        u"Ľudomila", // 16
        u"Olympia", // 17
        u"Eugénia", // 18
        u"Konštantín", // 19
        u"Ľuboslava", // 20
        u"Matúš", // 21
        u"Móric", // 22
        u"Zdenka", // 23
        u"Ľuboš", // 24
        u"Vladislav", // 25
        u"Edita", // 26
        u"Cyprián", // 27
        u"Václav", // 28
        u"Michal", // 29
        u"Jarolím", // 30
    }},
    {{ // October
        u"Arnold", // 1
        u"Levoslav", // 2
        u"Stela", // 3
        u"František", // 4
        u"Viera", // 5
        u"Natália", // 6
        u"Eliška", // 7
        u"Brigita", // 8
        u"Dionýz", // 9
        u"Slavomíra", // 10
        u"Valentína", // 11
        u"Maximilián", // 12
        u"Koloman", // 13
        u"Boris", // 14
        u"Terézia", // 15
        u"Vladimíra", // 16
        u"Hedviga", // 17
        u"Lukáš", // 18
        u"Kristián", // 19
        u"Vendelín", // 20
        u"Uršuľa", // 21
        u"Sergej", // 22
        u"Alojzia", // 23
        u"Kvetoslava", // 24
        u"Aurel", // 25
        u"Demeter", // 26
        u"Sabína", // 27
        u"Dobromila", // 28
        u"Klára", // 29
        u"Simona", // 30
        u"Aurélia", // 31
    }},
    {{ // November
        u"Denisa, Sviatok všetkých svätých", // 1
        u"Pamiatka zosnulých", // 2
        u"Hubert", // 3
        u"Karol", // 4
        u"Imrich", // 5
        u"Renáta", // 6
        u"René", // 7
        u"Bohumír", // 8
        u"Teodor", // 9
        u"Tibor", // 10
        u"Martin", // 11
        u"Svätopluk", // 12
        u"Stanislav", // 13
        u"Irma", // 14
        u"Leopold", // 15
        u"Agnesa", // 16
        u"Klaudia, Deň boja za slob. a dem.", // 17
        u"Eugen", // 18
        u"Alžbeta", // 19
        u"Félix", // 20
        u"Elvíra", // 21
        u"Cecília", // 22
        u"Klement", // 23
        u"Emília", // 24
        u"Katarína", // 25
        u"Kornel", // 26
        u"Milan", // 27
        u"Henrieta", // 28
        u"Vratko", // 29
        u"Ondrej/Andrej", // 30
    }},
    {{ // December
        u"Edmund", // 1
        u"Bibiána", // 2
        u"Oldrich", // 3
        u"Barbora", // 4
        u"Oto", // 5
        u"Mikuláš", // 6
        u"Ambróz", // 7
        u"Marína", // 8
        u"Izabela", // 9
        u"Radúz", // 10
        u"Hilda", // 11
        u"Otília", // 12
        u"Lucia", // 13
        u"Branislava", // 14
        u"Ivica", // 15
        u"Albína", // 16
        u"Kornélia", // 17
        u"Sláva", // 18
        u"Judita", // 19
        u"Dagmara", // 20
        u"Bohdan", // 21
        u"Adela", // 22
        u"Nadežda", // 23
        u"Adam a Eva, Štedrý deň", // 24
        u"1.sviatok vianočný", // 25
        u"Štefan, 2.sviatok vianočný", // 26
        u"Filoména", // 27
        u"Ivana", // 28
        u"Milada", // 29
        u"Dávid", // 30
        u"Silvester", // 31
    }},
}};
// clang-format on

// A calendar's texts end to end, and where each day's text starts: an array of pointers
// would need relocating at every start, these are read-only data as they lie in the file.
constexpr std::size_t kDays = 12 * 31;

// Holds one calendar flattened: slot i, counted as month * 31 + day from 0, occupies
// text[start[i]] up to but not including text[start[i + 1]]. Offsets never decrease, and a slot
// with no text has start[i] equal to start[i + 1]. Nothing separates neighbouring texts, so a
// day's length comes only from the offsets.
template <std::size_t Size> struct PackedDays {
    // Size is the exact total of code units in the calendar, so pack fills every element; the
    // initialiser gives each one a value so the whole object can be a constant expression.
    std::array<char16_t, Size> text{};
    // One entry per slot plus a closing one at index kDays (372), which holds the total length;
    // 16-bit offsets keep the table small and limit a calendar to fewer than 65536 code units.
    std::array<std::uint16_t, kDays + 1> start{};
};

// Turns a slot into a view, mapping nullptr to an empty view because the pointer constructor of
// std::u16string_view needs a terminated string. packedSize and pack both go through here, so
// empty slots count as zero length in both and the two always agree.
constexpr std::u16string_view textOf(const char16_t* text)
{
    // An empty view has size 0, so the copy loop in pack runs zero times for it and writes
    // nothing.
    return text ? std::u16string_view(text) : std::u16string_view();
}

// Adds up the lengths, in char16_t code units rather than characters, of all 372 slots. The result
// is used as the template argument of pack, so the packed text array is exactly as long as the
// texts and has no spare room.
constexpr std::size_t packedSize(const DaySource& source)
{
    // Kept as std::size_t; whether it fits 16-bit offsets is checked later, inside pack.
    std::size_t size = 0;
    // Visits every slot of all twelve rows, null ones included, the same slots pack walks, so the
    // two totals match.
    for (const auto& month : source)
        for (const char16_t* day : month)
            size += textOf(day).size();
    // For a table of nothing but nullptr this would be 0, and pack would then build an empty text
    // array with every offset 0.
    return size;
}

// Copies a source table into PackedDays at compile time. Size must be packedSize of the same
// source, so the copy ends exactly at the last element. Slot i is read as source[i / 31][i % 31];
// for example i = 40 gives source[1][9], the tenth of February. Each start is written before its
// text, so start[i] equals the number of code units in all slots before i.
template <std::size_t Size> constexpr PackedDays<Size> pack(const DaySource& source)
{
    // Every offset stored, the final one included, is at most Size, so this keeps each of them
    // within std::uint16_t; a larger calendar stops the build here instead of wrapping its
    // offsets.
    static_assert(Size < 65536);
    // Starts with every offset and code unit zero; the loop below overwrites all of start and all
    // Size units of text.
    PackedDays<Size> packed;
    // Write position in text, advanced by one per copied code unit; after the loop it equals Size.
    std::size_t at = 0;
    for (std::size_t i = 0; i < kDays; ++i) {
        // Recorded before the copy so it marks where slot i begins; for a null slot nothing is
        // copied and the next slot gets the same offset, which gives it a length of zero.
        packed.start[i] = std::uint16_t(at);
        // Copies code units as they are, with no separator or terminator between days, which is
        // why lengths can only be read from start.
        for (const char16_t c : textOf(source[i / 31][i % 31]))
            packed.text[at++] = c;
    }
    // Closing offset, so that textOf can read start[i + 1] for the last slot, i = 371 (the 31st of
    // December: 11 * 31 + 30), the same way as for any other.
    packed.start[kDays] = std::uint16_t(at);
    // Returned by value; in a constant expression the whole object is fixed at compile time.
    return packed;
}

// Both tables are built during compilation; as constexpr objects at namespace scope they are
// constant data with no run-time initialisation, and the DaySource tables they come from are read
// only in these two expressions.
constexpr auto kCzech = pack<packedSize(kCzechSource)>(kCzechSource);
// Same build for the Slovak table; each calendar gets its own Size, so the two PackedDays types
// differ and textOf below is a template to take either.
constexpr auto kSlovak = pack<packedSize(kSlovakSource)>(kSlovakSource);

// Looks up one day in a packed calendar. Pairs inside 1 to 12 and 1 to 31 that are no real day,
// such as the 30th of February, land on a null slot and give an empty view, which is how the
// header's empty result for any other pair holds.
template <std::size_t Size> std::u16string_view textOf(const PackedDays<Size>& days, int month, int day)
{
    // Rejecting out-of-range numbers first keeps the index below kDays, so both start[i] and
    // start[i + 1] stay inside the array; zero and negative values also end here.
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return {};
    // Row-major index matching pack: month 3, day 1 gives 2 * 31 + 0 = 62, and month 2, day 30
    // gives 31 + 29 = 60, a null slot of length 0.
    const std::size_t i = std::size_t(month - 1) * 31 + std::size_t(day - 1);
    // The offsets never decrease, so the difference is never negative. The view points into the
    // static table and stays valid for the whole run, but it is not terminated: the next day's
    // text follows directly, so it must be read through its size, never as a C string.
    return {days.text.data() + days.start[i], std::size_t(days.start[i + 1] - days.start[i])};
}

} // namespace

// Czech calendar lookup; the result is empty for a pair outside the leap-year calendar, such as
// month 4, day 31, or month 13.
std::u16string_view czechDayText(int month, int day)
{
    // Passes the numbers through unchanged; all range checking happens in textOf.
    return textOf(kCzech, month, day);
}

// Same lookup over the Slovak table; the two calendars share the layout, so the same month and day
// select the same slot in each.
std::u16string_view slovakDayText(int month, int day)
{
    // Reads kSlovak with the same checks and the same unterminated view as the Czech lookup.
    return textOf(kSlovak, month, day);
}

} // namespace dnivo::calendar
