// page_texts.js: every word the page itself shows or names, in English, German, Russian and
// Italian, the page's language taken from the browser's, and the page's static texts set in it
// when the script runs. Leans on index.html's data-text and data-label marks; the instrument's
// own texts and its language setting are not the page's.
"use strict";

window.TrelanPageTexts = (function () {
  const kLanguages = ["en", "de", "ru", "it"];
  // By message id: the text in each language, %1 %2 ... for what the message fills in. A
  // message the instrument's host code sends (its context and English text as the window's
  // translators know it) has its context in `host`.
  const kTexts = {
    // ---- The commands -------------------------------------------------------------------
    title: { en: "TRELAN  Demo", de: "TRELAN  Demo", ru: "TRELAN  Демо", it: "TRELAN  Demo" },
    commands: { en: "Commands", de: "Befehle", ru: "Команды", it: "Comandi" },
    file: { en: "File", de: "Datei", ru: "Файл", it: "File" },
    display: { en: "Display", de: "Anzeige", ru: "Экран", it: "Display" },
    movie: { en: "Movie", de: "Film", ru: "Ролик", it: "Filmato" },
    play: { en: "Play", de: "Abspielen", ru: "Воспроизвести", it: "Riproduci" },
    record: { en: "Record", de: "Aufnehmen", ru: "Записать", it: "Registra" },
    delete: { en: "Delete", de: "Löschen", ru: "Удалить", it: "Elimina" },
    download: { en: "Download", de: "Herunterladen", ru: "Скачать", it: "Scarica" },
    upload: { en: "Upload", de: "Hochladen", ru: "Загрузить", it: "Carica" },
    memory: { en: "Memory", de: "Speicher", ru: "Память", it: "Memoria" },
    keepMemory: {
      en: "Keep the instrument's memory in this browser",
      de: "Speicher des Geräts in diesem Browser behalten",
      ru: "Хранить память прибора в этом браузере",
      it: "Conserva la memoria dello strumento in questo browser",
    },
    downloadMemory: {
      en: "Download memory", de: "Speicher herunterladen", ru: "Скачать память",
      it: "Scarica la memoria",
    },
    uploadMemory: {
      en: "Upload memory", de: "Speicher hochladen", ru: "Загрузить память",
      it: "Carica la memoria",
    },
    scenario: { en: "Scenario", de: "Szenario", ru: "Сценарий", it: "Scenario" },
    openScenario: {
      en: "Open scenario", de: "Szenario öffnen", ru: "Открыть сценарий", it: "Apri scenario",
    },
    examples: { en: "Examples", de: "Beispiele", ru: "Примеры", it: "Esempi" },
    choose: { en: "(choose)", de: "(auswählen)", ru: "(выбрать)", it: "(scegli)" },
    demoReadings: {
      en: "Demo readings", de: "Demo-Messwerte", ru: "Демонстрационные показания",
      it: "Letture dimostrative",
    },
    lessons: { en: "Lessons", de: "Lektionen", ru: "Уроки", it: "Lezioni" },
    playLessonFile: {
      en: "Play a lesson file…", de: "Lektionsdatei abspielen…",
      ru: "Воспроизвести файл урока…", it: "Riproduci un file di lezione…",
    },
    shipped: { en: "Shipped", de: "Mitgeliefert", ru: "Встроенные", it: "Incluse" },
    stop: { en: "Stop", de: "Anhalten", ru: "Остановить", it: "Ferma" },
    about: { en: "About", de: "Über", ru: "О программе", it: "Informazioni" },
    aboutText: {
      en: "TRELAN\n\nFault Locator Bridge\n\nDemo program\n\nVersion: %1\n\n" +
          "TRELAN Test Instruments\nDemonstration Department\n12 Junction Row, Cableton\n" +
          "demo@trelan.example",
      de: "TRELAN\n\nFehlerortungsmessbrücke\n\nDemoprogramm\n\nVersion: %1\n\n" +
          "TRELAN Test Instruments\nDemonstration Department\n12 Junction Row, Cableton\n" +
          "demo@trelan.example",
      ru: "TRELAN\n\nМост для определения места повреждения\n\nДемонстрационная программа\n\n" +
          "Версия: %1\n\nTRELAN Test Instruments\nDemonstration Department\n" +
          "12 Junction Row, Cableton\ndemo@trelan.example",
      it: "TRELAN\n\nPonte per la localizzazione dei guasti\n\nProgramma dimostrativo\n\n" +
          "Versione: %1\n\nTRELAN Test Instruments\nDemonstration Department\n" +
          "12 Junction Row, Cableton\ndemo@trelan.example",
    },

    // ---- The face and the boxes ---------------------------------------------------------
    frontPanel: {
      en: "TRELAN front panel", de: "TRELAN-Frontplatte", ru: "Передняя панель TRELAN",
      it: "Pannello frontale TRELAN",
    },
    instrumentDisplay: {
      en: "Instrument display", de: "Anzeige des Geräts", ru: "Дисплей прибора",
      it: "Display dello strumento",
    },
    displayText: {
      en: "Display text", de: "Text der Anzeige", ru: "Текст дисплея", it: "Testo del display",
    },
    demoDisplay: {
      en: "Demo Display", de: "Demo-Anzeige", ru: "Демо-дисплей", it: "Display demo",
    },
    enlargedDisplay: {
      en: "Enlarged display", de: "Vergrößerte Anzeige", ru: "Увеличенный дисплей",
      it: "Display ingrandito",
    },
    noScript: {
      en: "The instrument runs in JavaScript and WebAssembly; this browser has JavaScript " +
          "switched off.",
      de: "Das Gerät läuft mit JavaScript und WebAssembly; in diesem Browser ist JavaScript " +
          "ausgeschaltet.",
      ru: "Прибор работает на JavaScript и WebAssembly; в этом браузере JavaScript отключён.",
      it: "Lo strumento funziona con JavaScript e WebAssembly; in questo browser JavaScript è " +
          "disattivato.",
    },
    yes: { en: "Yes", de: "Ja", ru: "Да", it: "Sì" },
    no: { en: "No", de: "Nein", ru: "Нет", it: "No" },
    ok: { en: "OK", de: "OK", ru: "ОК", it: "OK" },
    windowTitle: {
      en: "%1 - %2", de: "%1 - %2", ru: "%1 - %2", it: "%1 - %2",
    },

    // ---- Loading --------------------------------------------------------------------------
    loading: { en: "Loading…", de: "Wird geladen…", ru: "Загрузка…", it: "Caricamento…" },
    loadingKb: {
      en: "Loading… %1 KB", de: "Wird geladen… %1 KB", ru: "Загрузка… %1 КБ",
      it: "Caricamento… %1 KB",
    },
    loadingKbOf: {
      en: "Loading… %1 of %2 KB", de: "Wird geladen… %1 von %2 KB", ru: "Загрузка… %1 из %2 КБ",
      it: "Caricamento… %1 di %2 KB",
    },
    loadNoAnswer: {
      en: "The instrument's program cannot be loaded: the server does not answer. The page " +
          "starts without a network only after it was opened once.",
      de: "Das Programm des Geräts kann nicht geladen werden: Der Server antwortet nicht. Ohne " +
          "Netzwerk startet die Seite erst, nachdem sie einmal geöffnet wurde.",
      ru: "Программу прибора не удаётся загрузить: сервер не отвечает. Без сети страница " +
          "запускается, только если её уже открывали.",
      it: "Impossibile caricare il programma dello strumento: il server non risponde. Senza " +
          "rete la pagina si avvia solo dopo essere stata aperta una volta.",
    },
    loadNoNetwork: {
      en: "The instrument's program cannot be loaded: there is no network, and the page was " +
          "not opened here before.",
      de: "Das Programm des Geräts kann nicht geladen werden: Es gibt kein Netzwerk, und die " +
          "Seite wurde hier noch nicht geöffnet.",
      ru: "Программу прибора не удаётся загрузить: нет сети, а раньше страница здесь не " +
          "открывалась.",
      it: "Impossibile caricare il programma dello strumento: non c'è rete e la pagina non è " +
          "mai stata aperta qui.",
    },
    loadWasmMissing: {
      en: "The instrument's program (trelan-web.wasm) is missing on the server.",
      de: "Das Programm des Geräts (trelan-web.wasm) fehlt auf dem Server.",
      ru: "Программа прибора (trelan-web.wasm) отсутствует на сервере.",
      it: "Il programma dello strumento (trelan-web.wasm) manca sul server.",
    },
    loadJsMissing: {
      en: "The instrument's program (trelan-web.js) is missing on the server.",
      de: "Das Programm des Geräts (trelan-web.js) fehlt auf dem Server.",
      ru: "Программа прибора (trelan-web.js) отсутствует на сервере.",
      it: "Il programma dello strumento (trelan-web.js) manca sul server.",
    },
    loadRefused: {
      en: "The server refused the instrument's program (HTTP %1).",
      de: "Der Server hat das Programm des Geräts verweigert (HTTP %1).",
      ru: "Сервер отказал в выдаче программы прибора (HTTP %1).",
      it: "Il server ha rifiutato il programma dello strumento (HTTP %1).",
    },
    loadBroke: {
      en: "The connection broke while the instrument's program was loaded.",
      de: "Die Verbindung brach ab, während das Programm des Geräts geladen wurde.",
      ru: "Соединение прервалось во время загрузки программы прибора.",
      it: "La connessione si è interrotta durante il caricamento del programma dello strumento.",
    },
    loadDamaged: {
      en: "The instrument's program (trelan-web.wasm) is damaged or does not belong to this page.",
      de: "Das Programm des Geräts (trelan-web.wasm) ist beschädigt oder gehört nicht zu dieser " +
          "Seite.",
      ru: "Программа прибора (trelan-web.wasm) повреждена или не относится к этой странице.",
      it: "Il programma dello strumento (trelan-web.wasm) è danneggiato o non appartiene a " +
          "questa pagina.",
    },
    readersMissing: {
      en: "The page's file reader (%1) is missing on the server.",
      de: "Der Dateileser der Seite (%1) fehlt auf dem Server.",
      ru: "Модуль чтения файлов страницы (%1) отсутствует на сервере.",
      it: "Il lettore di file della pagina (%1) manca sul server.",
    },
    readersDamaged: {
      en: "The page's file reader (trelan-readers.wasm) is damaged or does not belong to this page.",
      de: "Der Dateileser der Seite (trelan-readers.wasm) ist beschädigt oder gehört nicht zu " +
          "dieser Seite.",
      ru: "Модуль чтения файлов страницы (trelan-readers.wasm) повреждён или не относится к " +
          "этой странице.",
      it: "Il lettore di file della pagina (trelan-readers.wasm) è danneggiato o non appartiene " +
          "a questa pagina.",
    },
    readersNoAnswer: {
      en: "The page's file reader cannot be loaded: the server does not answer.",
      de: "Der Dateileser der Seite kann nicht geladen werden: Der Server antwortet nicht.",
      ru: "Модуль чтения файлов страницы не удаётся загрузить: сервер не отвечает.",
      it: "Impossibile caricare il lettore di file della pagina: il server non risponde.",
    },
    readersRefused: {
      en: "The server refused the page's file reader (HTTP %1).",
      de: "Der Server hat den Dateileser der Seite verweigert (HTTP %1).",
      ru: "Сервер отказал в выдаче модуля чтения файлов страницы (HTTP %1).",
      it: "Il server ha rifiutato il lettore di file della pagina (HTTP %1).",
    },
    reloadToRetry: {
      en: "Reload the page to try again.",
      de: "Laden Sie die Seite neu, um es noch einmal zu versuchen.",
      ru: "Перезагрузите страницу, чтобы попробовать снова.",
      it: "Ricaricare la pagina per riprovare.",
    },
    copyAgain: {
      en: "Copy all the page's files to the server again.",
      de: "Kopieren Sie alle Dateien der Seite noch einmal auf den Server.",
      ru: "Скопируйте все файлы страницы на сервер заново.",
      it: "Copiare di nuovo tutti i file della pagina sul server.",
    },
    twoSentences: { en: "%1 %2", de: "%1 %2", ru: "%1 %2", it: "%1 %2" },
    stopped: {
      en: "The instrument stopped: %1", de: "Das Gerät ist stehen geblieben: %1",
      ru: "Прибор остановился: %1", it: "Lo strumento si è fermato: %1",
    },
    programEnded: {
      en: "The program has ended; reload the page to start it again.",
      de: "Das Programm ist beendet; laden Sie die Seite neu, um es wieder zu starten.",
      ru: "Программа завершена; перезагрузите страницу, чтобы запустить её снова.",
      it: "Il programma è terminato; ricaricare la pagina per avviarlo di nuovo.",
    },

    // ---- The key movie --------------------------------------------------------------------
    warning: { host: "KeyMovie", en: "Warning", de: "Warnung", ru: "Предупреждение", it: "Avviso" },
    error: { host: "KeyMovie", en: "Error", de: "Fehler", ru: "Ошибка", it: "Errore" },
    movieNotFound: {
      host: "KeyMovie", en: "Movie not found.", de: "Film nicht gefunden.", ru: "Ролик не найден.",
      it: "Filmato non trovato.",
    },
    deleteExistingMovie: {
      host: "KeyMovie", en: "Delete existing movie?", de: "Vorhandenen Film löschen?",
      ru: "Удалить существующий ролик?", it: "Eliminare il filmato esistente?",
    },
    isFolder: {
      host: "KeyMovie", en: "it is a folder", de: "es ist ein Ordner", ru: "это папка",
      it: "è una cartella",
    },
    isNotRegularFile: {
      host: "KeyMovie", en: "it is not a regular file", de: "es ist keine gewöhnliche Datei",
      ru: "это не обычный файл", it: "non è un file regolare",
    },
    recordingStopped: {
      host: "KeyMovie", en: "The recording stopped: cannot write %1: %2",
      de: "Die Aufnahme ist beendet: %1 kann nicht geschrieben werden: %2",
      ru: "Запись остановлена: невозможно записать %1: %2",
      it: "La registrazione si è fermata: impossibile scrivere %1: %2",
    },
    cannotPlay: {
      host: "KeyMovie", en: "Cannot play %1: %2", de: "%1 kann nicht abgespielt werden: %2",
      ru: "Невозможно воспроизвести %1: %2", it: "Impossibile riprodurre %1: %2",
    },
    cannotRecord: {
      host: "KeyMovie", en: "Cannot record to %1: %2", de: "In %1 kann nicht aufgenommen werden: %2",
      ru: "Невозможно записать в %1: %2", it: "Impossibile registrare in %1: %2",
    },
    cannotDelete: {
      host: "KeyMovie", en: "Cannot delete %1: %2", de: "%1 kann nicht gelöscht werden: %2",
      ru: "Невозможно удалить %1: %2", it: "Impossibile eliminare %1: %2",
    },
    movieAt: { en: "Movie at %1", de: "Film um %1", ru: "Ролик в %1", it: "Filmato alle %1" },
    movieNotKept: {
      en: "The movie cannot be kept in this browser's storage: %1",
      de: "Der Film kann nicht im Speicher dieses Browsers behalten werden: %1",
      ru: "Ролик не удаётся сохранить в хранилище этого браузера: %1",
      it: "Il filmato non può essere conservato nello spazio di archiviazione di questo " +
          "browser: %1",
    },
    storedMovieUnreadable: {
      en: "The stored movie could not be read; it was left out.",
      de: "Der gespeicherte Film konnte nicht gelesen werden; er wurde ausgelassen.",
      ru: "Сохранённый ролик не удалось прочитать; он пропущен.",
      it: "Non è stato possibile leggere il filmato memorizzato; è stato tralasciato.",
    },
    otherTabDeletedMovie: {
      en: "Another tab of this page deleted the movie.",
      de: "Ein anderer Tab dieser Seite hat den Film gelöscht.",
      ru: "Другая вкладка этой страницы удалила ролик.",
      it: "Un'altra scheda di questa pagina ha eliminato il filmato.",
    },
    otherTabStoredMovie: {
      en: "Another tab of this page stored a movie.",
      de: "Ein anderer Tab dieser Seite hat einen Film gespeichert.",
      ru: "Другая вкладка этой страницы сохранила ролик.",
      it: "Un'altra scheda di questa pagina ha memorizzato un filmato.",
    },
    otherTabMovieTaken: {
      en: "Another tab of this page stored a movie; it is this tab's movie now.",
      de: "Ein anderer Tab dieser Seite hat einen Film gespeichert; er ist jetzt der Film " +
          "dieses Tabs.",
      ru: "Другая вкладка этой страницы сохранила ролик; теперь это ролик этой вкладки.",
      it: "Un'altra scheda di questa pagina ha memorizzato un filmato; ora è il filmato di " +
          "questa scheda.",
    },
    recordOverOtherTab: {
      en: "Another tab of this page stored a movie. Record a new one in its place?",
      de: "Ein anderer Tab dieser Seite hat einen Film gespeichert. Einen neuen an seiner " +
          "Stelle aufnehmen?",
      ru: "Другая вкладка этой страницы сохранила ролик. Записать вместо него новый?",
      it: "Un'altra scheda di questa pagina ha memorizzato un filmato. Registrarne uno nuovo " +
          "al suo posto?",
    },
    cannotRead: {
      en: "cannot read: %1", de: "nicht lesbar: %1", ru: "невозможно прочитать: %1",
      it: "impossibile leggere: %1",
    },
    fileAndReason: { en: "%1: %2", de: "%1: %2", ru: "%1: %2", it: "%1: %2" },
    // The count stands apart from the word for keys: Russian, German and Italian would need
    // the noun's number to agree with it.
    movieLoaded: {
      en: "Movie loaded: %1 keys.", de: "Film geladen; Tasten: %1.",
      ru: "Ролик загружен; клавиш: %1.", it: "Filmato caricato; tasti: %1.",
    },
    movieLoadedHere: {
      en: "Movie loaded for this page only: %1 keys; %2",
      de: "Film nur für diese Seite geladen; Tasten: %1; %2",
      ru: "Ролик загружен только для этой страницы; клавиш: %1; %2",
      it: "Filmato caricato solo per questa pagina; tasti: %1; %2",
    },

    // ---- The memory ---------------------------------------------------------------------
    memoryFile: {
      en: "Memory file", de: "Speicherdatei", ru: "Файл памяти", it: "File di memoria",
    },
    memoryKeptHere: {
      en: "The instrument's memory is kept in this browser.",
      de: "Der Speicher des Geräts wird in diesem Browser behalten.",
      ru: "Память прибора хранится в этом браузере.",
      it: "La memoria dello strumento è conservata in questo browser.",
    },
    memoryKeptNotOpened: {
      en: "The memory kept in this browser was not opened; this page's memory lasts until the " +
          "page is closed.",
      de: "Der in diesem Browser behaltene Speicher wurde nicht geöffnet; der Speicher dieser " +
          "Seite bleibt erhalten, bis die Seite geschlossen wird.",
      ru: "Память, хранящаяся в этом браузере, не открыта; память этой страницы сохраняется, " +
          "пока страница не закрыта.",
      it: "La memoria conservata in questo browser non è stata aperta; la memoria di questa " +
          "pagina dura finché la pagina non viene chiusa.",
    },
    memoryLastsForPage: {
      en: "The instrument's memory lasts until the page is closed.",
      de: "Der Speicher des Geräts bleibt erhalten, bis die Seite geschlossen wird.",
      ru: "Память прибора сохраняется, пока страница не закрыта.",
      it: "La memoria dello strumento dura finché la pagina non viene chiusa.",
    },
    memoryNotKept: {
      en: "The memory cannot be kept in this browser's storage: %1",
      de: "Der Speicher kann nicht im Speicher dieses Browsers behalten werden: %1",
      ru: "Память не удаётся сохранить в хранилище этого браузера: %1",
      it: "La memoria non può essere conservata nello spazio di archiviazione di questo " +
          "browser: %1",
    },
    memoryKeptUnreadable: {
      en: "The memory kept in this browser cannot be read: %1",
      de: "Der in diesem Browser behaltene Speicher kann nicht gelesen werden: %1",
      ru: "Память, хранящуюся в этом браузере, невозможно прочитать: %1",
      it: "La memoria conservata in questo browser non può essere letta: %1",
    },
    memoryCannotWrite: {
      en: "Cannot write the memory file: %1.",
      de: "Die Speicherdatei kann nicht geschrieben werden: %1.",
      ru: "Невозможно записать файл памяти: %1.",
      it: "Impossibile scrivere il file di memoria: %1.",
    },
    memoryUnreadable: {
      en: "it cannot be read: %1", de: "sie kann nicht gelesen werden: %1",
      ru: "его невозможно прочитать: %1", it: "non può essere letto: %1",
    },
    memoryRefused: {
      en: "The memory file '%1' is refused: %2. The instrument's memory is unchanged.",
      de: "Die Speicherdatei „%1“ wird abgelehnt: %2. Der Speicher des Geräts bleibt " +
          "unverändert.",
      ru: "Файл памяти «%1» отклонён: %2. Память прибора не изменена.",
      it: "Il file di memoria «%1» è rifiutato: %2. La memoria dello strumento è invariata.",
    },
    memoryStartFrom: {
      en: "Switch the instrument off and start from the memory in '%1'?",
      de: "Das Gerät ausschalten und mit dem Speicher aus „%1“ beginnen?",
      ru: "Выключить прибор и начать с памяти из «%1»?",
      it: "Spegnere lo strumento e ripartire dalla memoria in «%1»?",
    },
    memoryDeleteKept: {
      en: "Delete the memory kept in this browser? The instrument keeps its memory until the " +
          "page is closed.",
      de: "Den in diesem Browser behaltenen Speicher löschen? Das Gerät behält seinen Speicher, " +
          "bis die Seite geschlossen wird.",
      ru: "Удалить память, хранящуюся в этом браузере? Прибор сохраняет свою память, пока " +
          "страница не закрыта.",
      it: "Eliminare la memoria conservata in questo browser? Lo strumento conserva la sua " +
          "memoria finché la pagina non viene chiusa.",
    },
    storageFull: {
      en: "the browser's storage for this page is full.",
      de: "der Speicher des Browsers für diese Seite ist voll.",
      ru: "хранилище браузера для этой страницы заполнено.",
      it: "lo spazio di archiviazione del browser per questa pagina è pieno.",
    },
    storageForbidden: {
      en: "this browser does not allow this page to store anything (a private window?).",
      de: "dieser Browser erlaubt dieser Seite nicht, etwas zu speichern (ein privates Fenster?).",
      ru: "этот браузер не разрешает этой странице ничего сохранять (приватное окно?).",
      it: "questo browser non consente a questa pagina di memorizzare nulla (una finestra " +
          "privata?).",
    },
    storageBlocked: {
      en: "another tab holds an older version of the storage",
      de: "ein anderer Tab hält eine ältere Version des Speichers offen",
      ru: "другая вкладка держит открытой старую версию хранилища",
      it: "un'altra scheda tiene aperta una versione precedente dell'archivio",
    },
    storageCutOff: {
      en: "the write was cut off", de: "das Schreiben wurde abgebrochen",
      ru: "запись была прервана", it: "la scrittura è stata interrotta",
    },

    // The memory file's boxes and notes, as the window words them (memory_file.cpp).
    memMemoryFile: {
      host: "MemoryFile",
      en: "Memory file",
      de: "Speicherdatei",
      ru: "Файл памяти",
      it: "File di memoria",
    },
    memCannotRead: {
      host: "MemoryFile",
      en: "cannot read it: %1",
      de: "sie kann nicht gelesen werden: %1",
      ru: "не удаётся прочитать его: %1",
      it: "non si può leggere: %1",
    },
    memInUseBy: {
      host: "MemoryFile",
      en: "it is in use by %1",
      de: "sie ist durch %1 belegt",
      ru: "его использует %1",
      it: "è in uso da parte di %1",
    },
    memReplacedAgainAndAgain: {
      host: "MemoryFile",
      en: "it is replaced again and again by another program",
      de: "ein anderes Programm ersetzt sie immer wieder",
      ru: "другая программа раз за разом заменяет его",
      it: "un altro programma lo sostituisce di continuo",
    },
    memCannotLockNewFile: {
      host: "MemoryFile",
      en: "cannot lock the new file: %1",
      de: "die neue Datei kann nicht gesperrt werden: %1",
      ru: "не удаётся заблокировать новый файл: %1",
      it: "non si può bloccare il nuovo file: %1",
    },
    memCannotOpenMemoryFile: {
      host: "MemoryFile",
      en: "Cannot open the memory file '%1': there is no such file. The instrument's memory is unchanged.",
      de: "Die Speicherdatei „%1“ kann nicht geöffnet werden: Diese Datei gibt es nicht. Der Speicher des Geräts bleibt unverändert.",
      ru: "Не удаётся открыть файл памяти «%1»: такого файла нет. Память прибора не изменилась.",
      it: "Impossibile aprire il file di memoria «%1»: il file non esiste. La memoria dello strumento resta invariata.",
    },
    memMemoryKeptInNew: {
      host: "MemoryFile",
      en: "Memory kept in the new file '%1'",
      de: "Speicher wird in der neuen Datei „%1“ gehalten",
      ru: "Память хранится в новом файле «%1»",
      it: "Memoria conservata nel nuovo file «%1»",
    },
    memMemoryFileReplacedAgain: {
      host: "MemoryFile",
      en: "The memory file '%1' is replaced again and again by another program. Open it read-only? Its memory is then read but never written.",
      de: "Die Speicherdatei „%1“ wird von einem anderen Programm immer wieder ersetzt. Nur lesend öffnen? Ihr Speicherinhalt wird dann gelesen, aber nie geschrieben.",
      ru: "Файл памяти «%1» раз за разом заменяет другая программа. Открыть его только для чтения? Тогда память из него читается, но никогда не записывается.",
      it: "Il file di memoria «%1» viene sostituito di continuo da un altro programma. Aprirlo in sola lettura? La sua memoria viene allora letta ma mai scritta.",
    },
    memMemoryFileInUse: {
      host: "MemoryFile",
      en: "The memory file '%1' is in use by %2. Open it read-only? Its memory is then read but never written.",
      de: "Die Speicherdatei „%1“ ist durch %2 belegt. Nur lesend öffnen? Ihr Speicherinhalt wird dann gelesen, aber nie geschrieben.",
      ru: "Файл памяти «%1» занят: его использует %2. Открыть его только для чтения? Тогда память из него читается, но никогда не записывается.",
      it: "Il file di memoria «%1» è in uso da parte di %2. Aprirlo in sola lettura? La sua memoria viene allora letta ma mai scritta.",
    },
    memMemoryFileNotOpened: {
      host: "MemoryFile",
      en: "The memory file '%1' is not opened: %2. The instrument starts from factory defaults; the file is left to the other program.",
      de: "Die Speicherdatei „%1“ wird nicht geöffnet: %2. Das Gerät beginnt mit den Werkseinstellungen; die Datei bleibt dem anderen Programm überlassen.",
      ru: "Файл памяти «%1» не открыт: %2. Прибор начинает с заводских настроек; файл остаётся другой программе.",
      it: "Il file di memoria «%1» non viene aperto: %2. Lo strumento parte dalle impostazioni di fabbrica; il file viene lasciato all'altro programma.",
    },
    memMemoryFileNotOpened2: {
      host: "MemoryFile",
      en: "The memory file '%1' is not opened: %2. The instrument's memory is unchanged; the file is left to the other program.",
      de: "Die Speicherdatei „%1“ wird nicht geöffnet: %2. Der Speicher des Geräts bleibt unverändert; die Datei bleibt dem anderen Programm überlassen.",
      ru: "Файл памяти «%1» не открыт: %2. Память прибора не изменилась; файл остаётся другой программе.",
      it: "Il file di memoria «%1» non viene aperto: %2. La memoria dello strumento resta invariata; il file viene lasciato all'altro programma.",
    },
    memThereNoSuchFile: {
      host: "MemoryFile",
      en: "there is no such file",
      de: "diese Datei gibt es nicht",
      ru: "такого файла нет",
      it: "il file non esiste",
    },
    memMemoryFileRefusedInstrument: {
      host: "MemoryFile",
      en: "The memory file '%1' is refused: %2. The instrument starts from factory defaults; the file is left as it is and not written.",
      de: "Die Speicherdatei „%1“ wird abgewiesen: %2. Das Gerät beginnt mit den Werkseinstellungen; die Datei bleibt, wie sie ist, und wird nicht geschrieben.",
      ru: "Файл памяти «%1» отклонён: %2. Прибор начинает с заводских настроек; файл остаётся как есть и не записывается.",
      it: "Il file di memoria «%1» viene rifiutato: %2. Lo strumento parte dalle impostazioni di fabbrica; il file resta com'è e non viene scritto.",
    },
    memMemoryFileRefusedInstrument2: {
      host: "MemoryFile",
      en: "The memory file '%1' is refused: %2. The instrument's memory is unchanged; the file is left as it is and not written.",
      de: "Die Speicherdatei „%1“ wird abgewiesen: %2. Der Speicher des Geräts bleibt unverändert; die Datei bleibt, wie sie ist, und wird nicht geschrieben.",
      ru: "Файл памяти «%1» отклонён: %2. Память прибора не изменилась; файл остаётся как есть и не записывается.",
      it: "Il file di memoria «%1» viene rifiutato: %2. La memoria dello strumento resta invariata; il file resta com'è e non viene scritto.",
    },
    memMemoryFileOpenedRead: {
      host: "MemoryFile",
      en: "The memory file '%1' is opened read-only: the instrument's memory is read from it, but nothing is written to it while the program runs.",
      de: "Die Speicherdatei „%1“ ist nur lesend geöffnet: Der Speicher des Geräts wird aus ihr gelesen, aber solange das Programm läuft, wird nichts in sie geschrieben.",
      ru: "Файл памяти «%1» открыт только для чтения: память прибора читается из него, но пока программа работает, в него ничего не записывается.",
      it: "Il file di memoria «%1» è aperto in sola lettura: la memoria dello strumento viene letta da esso, ma finché il programma è in esecuzione non vi viene scritto nulla.",
    },
    memMemoryReadFrom: {
      host: "MemoryFile",
      en: "Memory read from '%1'",
      de: "Speicher aus „%1“ gelesen",
      ru: "Память прочитана из «%1»",
      it: "Memoria letta da «%1»",
    },
    memFactoryDefaultsNoMemory: {
      host: "MemoryFile",
      en: "Factory defaults; no memory file in use",
      de: "Werkseinstellungen; keine Speicherdatei in Gebrauch",
      ru: "Заводские настройки; файл памяти не используется",
      it: "Impostazioni di fabbrica; nessun file di memoria in uso",
    },
    memAnotherProgram: {
      host: "MemoryFile",
      en: "another program",
      de: "ein anderes Programm",
      ru: "другая программа",
      it: "un altro programma",
    },
    memProcess: {
      host: "MemoryFile",
      en: "%1 (process %2)",
      de: "%1 (Prozess %2)",
      ru: "%1 (процесс %2)",
      it: "%1 (processo %2)",
    },
    memFolder: {
      host: "MemoryFile",
      en: "it is a folder",
      de: "es ist ein Ordner",
      ru: "это папка",
      it: "è una cartella",
    },
    memNotRegularFile: {
      host: "MemoryFile",
      en: "it is not a regular file",
      de: "es ist keine gewöhnliche Datei",
      ru: "это не обычный файл",
      it: "non è un file regolare",
    },
    memEmpty: {
      host: "MemoryFile",
      en: "it is empty",
      de: "sie ist leer",
      ru: "он пуст",
      it: "è vuoto",
    },
    memNotMemoryFileThis: {
      host: "MemoryFile",
      en: "it is not a memory file of this program (it does not start with its mark)",
      de: "sie ist keine Speicherdatei dieses Programms (sie beginnt nicht mit dessen Kennung)",
      ru: "это не файл памяти этой программы (он не начинается с её метки)",
      it: "non è un file di memoria di questo programma (non inizia con il suo marcatore)",
    },
    memTruncatedBytesShorterThan: {
      host: "MemoryFile",
      en: "it is truncated: %1 bytes, shorter than the header",
      de: "sie ist abgeschnitten: %1 Byte, kürzer als der Dateikopf",
      ru: "он обрезан: его размер (%1 Б) меньше заголовка",
      it: "è troncato: %1 byte, più corto dell'intestazione",
    },
    memHasFormatVersionThis: {
      host: "MemoryFile",
      en: "it has the format version %1, this program reads %2",
      de: "sie hat die Formatversion %1, dieses Programm liest %2",
      ru: "у него версия формата %1, а эта программа читает версию %2",
      it: "ha la versione di formato %1, questo programma legge la %2",
    },
    memHoldsWordsInstrumentHas: {
      host: "MemoryFile",
      en: "it holds %1 words, the instrument has %2",
      de: "sie enthält %1 Wörter, das Gerät hat %2",
      ru: "в нём слов: %1, а у прибора: %2",
      it: "contiene %1 parole, lo strumento ne ha %2",
    },
    memTruncatedBytes: {
      host: "MemoryFile",
      en: "it is truncated: %1 of %2 bytes",
      de: "sie ist abgeschnitten: %1 von %2 Byte",
      ru: "он обрезан: %1 из %2 байт",
      it: "è troncato: %1 di %2 byte",
    },
    memLongerThanBytesMemory: {
      host: "MemoryFile",
      en: "it is longer than the %1 bytes of a memory file",
      de: "sie ist länger als die %1 Byte einer Speicherdatei",
      ru: "он длиннее файла памяти (%1 байт)",
      it: "è più lungo dei %1 byte di un file di memoria",
    },
    memDamagedItsChecksumDoes: {
      host: "MemoryFile",
      en: "it is damaged: its checksum does not match its contents",
      de: "sie ist beschädigt: ihre Prüfsumme passt nicht zu ihrem Inhalt",
      ru: "он повреждён: контрольная сумма не совпадает с содержимым",
      it: "è danneggiato: la sua somma di controllo non corrisponde al contenuto",
    },
    memCannotWriteMemoryFile: {
      host: "MemoryFile",
      en: "Cannot write the memory file '%1': %2. The instrument's memory is kept as it is while the program runs.",
      de: "Die Speicherdatei „%1“ kann nicht geschrieben werden: %2. Der Speicher des Geräts bleibt, wie er ist, solange das Programm läuft.",
      ru: "Не удаётся записать файл памяти «%1»: %2. Память прибора сохраняется как есть, пока программа работает.",
      it: "Impossibile scrivere il file di memoria «%1»: %2. La memoria dello strumento resta com'è finché il programma è in esecuzione.",
    },
    memCannotWriteMemoryFile2: {
      host: "MemoryFile",
      en: "Cannot write the memory file '%1': %2. The instrument's memory is kept as it is.",
      de: "Die Speicherdatei „%1“ kann nicht geschrieben werden: %2. Der Speicher des Geräts bleibt, wie er ist.",
      ru: "Не удаётся записать файл памяти «%1»: %2. Память прибора остаётся как есть.",
      it: "Impossibile scrivere il file di memoria «%1»: %2. La memoria dello strumento resta com'è.",
    },
    memMemorySaved: {
      host: "MemoryFile",
      en: "Memory saved to '%1'",
      de: "Speicher in „%1“ gesichert",
      ru: "Память сохранена в «%1»",
      it: "Memoria salvata in «%1»",
    },

    // ---- Scenarios and lessons --------------------------------------------------------
    scenarioRefused: {
      en: "The scenario is refused:\n%1", de: "Das Szenario wird abgelehnt:\n%1",
      ru: "Сценарий отклонён:\n%1", it: "Lo scenario è rifiutato:\n%1",
    },
    scenarioInUse: {
      en: "Scenario '%1' in use", de: "Szenario „%1“ in Gebrauch",
      ru: "Используется сценарий «%1»", it: "Scenario «%1» in uso",
    },
    demoReadingsInUse: {
      en: "Demo readings; no scenario in use", de: "Demo-Messwerte; kein Szenario in Gebrauch",
      ru: "Демонстрационные показания; сценарий не используется",
      it: "Letture dimostrative; nessuno scenario in uso",
    },
    lesson: { en: "Lesson", de: "Lektion", ru: "Урок", it: "Lezione" },
    lessonTitle: { en: "Lesson %1", de: "Lektion %1", ru: "Урок %1", it: "Lezione %1" },
    lessonMovieBusy: {
      en: "A movie is playing or recording: stop it before the lesson.",
      de: "Ein Film wird abgespielt oder aufgenommen: Halten Sie ihn vor der Lektion an.",
      ru: "Ролик воспроизводится или записывается: остановите его перед уроком.",
      it: "Un filmato è in riproduzione o in registrazione: fermarlo prima della lezione.",
    },
    lessonRefused: {
      en: "The lesson is refused:\n%1", de: "Die Lektion wird abgelehnt:\n%1",
      ru: "Урок отклонён:\n%1", it: "La lezione è rifiutata:\n%1",
    },
    lessonPlaying: {
      en: "Lesson '%1' playing", de: "Lektion „%1“ läuft", ru: "Идёт урок «%1»",
      it: "Lezione «%1» in riproduzione",
    },
    lessonEnded: {
      en: "Lesson '%1' ended; the instrument is yours",
      de: "Lektion „%1“ beendet; das Gerät gehört wieder Ihnen",
      ru: "Урок «%1» окончен; прибор снова в вашем распоряжении",
      it: "Lezione «%1» terminata; lo strumento è di nuovo a disposizione",
    },
    lessonStopped: {
      en: "Lesson stopped", de: "Lektion angehalten", ru: "Урок остановлен", it: "Lezione fermata",
    },
  };

  // The first of the browser's languages whose primary subtag the table has; English else.
  function chooseLanguage(tags) {
    for (const tag of tags || []) {
      const primary = String(tag).toLowerCase().split(/[-_]/)[0];
      if (kLanguages.includes(primary)) return primary;
    }
    return "en";
  }

  const browser = typeof navigator === "undefined" ? {} : navigator;
  const language = chooseLanguage(browser.languages && browser.languages.length
    ? browser.languages : [browser.language]);

  function fill(pattern, args) {
    return pattern.replace(/%([1-9])/g, (all, n) => (n - 1 < args.length ? String(args[n - 1]) : all));
  }

  // Message `id` in the page's language with %1 %2 ... filled from args. An id the table does
  // not know is a fault of the page: it is shown as it is and named on the console.
  function text(id, ...args) {
    const entry = kTexts[id];
    if (!entry) {
      console.error("page_texts: no text " + id);
      return id;
    }
    return fill(entry[language], args);
  }

  // A host message's template (its context and English text) in the page's language; one the
  // table does not hold stays as the host wrote it.
  function hostText(context, english) {
    for (const entry of Object.values(kTexts)) {
      if (entry.host === context && entry.en === english) return entry[language];
    }
    return english;
  }

  // The page's static texts: data-text names an element's text, data-label its accessible
  // name; the title and the document's language follow.
  function apply(doc) {
    doc.documentElement.lang = language;
    doc.title = text("title");
    for (const e of doc.querySelectorAll("[data-text]")) e.textContent = text(e.dataset.text);
    for (const e of doc.querySelectorAll("[data-label]")) e.setAttribute("aria-label", text(e.dataset.label));
  }

  if (typeof document !== "undefined") apply(document);
  return { languages: kLanguages, texts: kTexts, language, chooseLanguage, text, hostText };
})();
