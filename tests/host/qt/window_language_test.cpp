// The window in the desktop's language: the menus, the movie and memory commands, the host's
// movie and memory file messages and Qt's own buttons read in the locale's language (run once
// per language).
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

#include "app/program_state.h"
#include "host/device_host.h"
#include "host/host_message.h"
#include "host/memory_file.h"
#include "host/qt/front_panel_window.h"
#include "host/qt/qt_host.h"
#include "host/qt/window_language.h"

namespace {

// Runs the window and its memory file handling in the desktop's language and compares what the
// user would read with tables of expected wording. The system locale picks one row of each table,
// with the English row as the fallback, so one run covers one language. Each test installs the
// language before it builds a window, registers a host for that window, and takes the host away
// again before both go out of scope. The first test reads menus and translated messages directly;
// the second drives real files in a temporary folder and reads the boxes a recording host
// collected, along with the status bar.
struct Words {
  QLocale::Language language;
  const char* file;
  const char* movie;
  const char* memory;
  const char* play;
  const char* record;
  const char* remove;
  const char* exportGif;
  const char* memoryOpen;
  const char* memorySaveAs;
  const char* defaults;
  const char* movieNotFound;
  const char* yes;
};

// English must stay first: the tests start from row 0 and keep it when no row has the desktop's
// language. The menu words stand without mnemonic marks because the menu texts are stripped of '&'
// before they are compared. The comparison is otherwise exact, so the three dots are three full
// stops, not an ellipsis character.
const Words kWords[] = {
    {QLocale::English, "File", "Movie", "Memory", "Play", "Record", "Delete", "Export as GIF...",
     "Open...", "Save as...", "Start from factory defaults", "Movie not found.", "Yes"},
    {QLocale::German, "Datei", "Film", "Speicher", "Abspielen", "Aufnehmen", "Löschen",
     "Als GIF exportieren...", "Öffnen...", "Speichern unter...", "Mit Werkseinstellungen beginnen",
     "Film nicht gefunden.", "Ja"},
    {QLocale::Russian, "Файл", "Ролик", "Память", "Воспроизвести", "Записать", "Удалить",
     "Экспорт в GIF...", "Открыть...", "Сохранить как...", "Начать с заводских настроек",
     "Ролик не найден.", "Да"},
    {QLocale::Italian, "File", "Filmato", "Memoria", "Riproduci", "Registra", "Elimina",
     "Esporta come GIF...", "Apri...", "Salva come...", "Riparti dalle impostazioni di fabbrica",
     "Filmato non trovato.", "Sì"},
};

// The memory file's boxes and notes as the window shows them, %1 the file's path. The folder
// is refused with the read's reason; this program's own lock on the file leaves its holder
// unnamed.
struct MemoryWords {
  QLocale::Language language;
  const char* title;
  const char* folderRefused;
  const char* inUseQuestion;
  const char* inUseNotOpened;
  const char* created;
  const char* damagedOnOpen;
};

// English first again, as the fallback row. The two refusals end differently on purpose: at the
// start the instrument falls back to factory defaults, while a file refused by the open command
// leaves the memory as it was.
const MemoryWords kMemoryWords[] = {
    {QLocale::English, "Memory file",
     "The memory file '%1' is refused: it is a folder. The instrument starts from factory "
     "defaults; the file is left as it is and not written.",
     "The memory file '%1' is in use by another program. Open it read-only? Its memory is then "
     "read but never written.",
     "The memory file '%1' is not opened: it is in use by another program. The instrument starts "
     "from factory defaults; the file is left to the other program.",
     "Memory kept in the new file '%1'",
     "The memory file '%1' is refused: it is damaged: its checksum does not match its contents. "
     "The instrument's memory is unchanged; the file is left as it is and not written."},
    {QLocale::German, "Speicherdatei",
     "Die Speicherdatei „%1“ wird abgewiesen: es ist ein Ordner. Das Gerät beginnt mit den "
     "Werkseinstellungen; die Datei bleibt, wie sie ist, und wird nicht geschrieben.",
     "Die Speicherdatei „%1“ ist durch ein anderes Programm belegt. Nur lesend öffnen? Ihr "
     "Speicherinhalt wird dann gelesen, aber nie geschrieben.",
     "Die Speicherdatei „%1“ wird nicht geöffnet: sie ist durch ein anderes Programm belegt. Das "
     "Gerät beginnt mit den Werkseinstellungen; die Datei bleibt dem anderen Programm "
     "überlassen.",
     "Speicher wird in der neuen Datei „%1“ gehalten",
     "Die Speicherdatei „%1“ wird abgewiesen: sie ist beschädigt: ihre Prüfsumme passt nicht zu "
     "ihrem Inhalt. Der Speicher des Geräts bleibt unverändert; die Datei bleibt, wie sie ist, "
     "und wird nicht geschrieben."},
    {QLocale::Russian, "Файл памяти",
     "Файл памяти «%1» отклонён: это папка. Прибор начинает с заводских настроек; файл остаётся "
     "как есть и не записывается.",
     "Файл памяти «%1» занят: его использует другая программа. Открыть его только для чтения? "
     "Тогда память из него читается, но никогда не записывается.",
     "Файл памяти «%1» не открыт: его использует другая программа. Прибор начинает с заводских "
     "настроек; файл остаётся другой программе.",
     "Память хранится в новом файле «%1»",
     "Файл памяти «%1» отклонён: он повреждён: контрольная сумма не совпадает с содержимым. "
     "Память прибора не изменилась; файл остаётся как есть и не записывается."},
    {QLocale::Italian, "File di memoria",
     "Il file di memoria «%1» viene rifiutato: è una cartella. Lo strumento parte dalle "
     "impostazioni di fabbrica; il file resta com'è e non viene scritto.",
     "Il file di memoria «%1» è in uso da parte di un altro programma. Aprirlo in sola lettura? "
     "La sua memoria viene allora letta ma mai scritta.",
     "Il file di memoria «%1» non viene aperto: è in uso da parte di un altro programma. Lo "
     "strumento parte dalle impostazioni di fabbrica; il file viene lasciato all'altro "
     "programma.",
     "Memoria conservata nel nuovo file «%1»",
     "Il file di memoria «%1» viene rifiutato: è danneggiato: la sua somma di controllo non "
     "corrisponde al contenuto. La memoria dello strumento resta invariata; il file resta com'è "
     "e non viene scritto."},
};

// Boxes are answered No and recorded instead of shown.
class RecordingHost : public QtHost {
 public:
  using QtHost::QtHost;
  // Returning false is the No answer, which sends a file in use down the path where it is not
  // opened. A real box here would wait for a user and stall the test.
  bool AskYesNo(const char* title, const char* text) override {
    questions.push_back(QString::fromUtf8(title) + '|' + QString::fromUtf8(text));
    return false;
  }
  void Inform(const char* title, const char* text, bool) override {
    boxes.push_back(QString::fromUtf8(title) + '|' + QString::fromUtf8(text));
  }
  // One entry per call in call order, as "title|text", so a single comparison checks both the
  // box's title and its wording.
  std::vector<QString> questions, boxes;
};

// Takes out each '&', so "E&xit" becomes "Exit". The mnemonic letter may then change without
// touching the tables.
QString Plain(QString text) {
  return text.remove(QLatin1Char('&'));
}

// The submenu of a menu whose plain title is the one given.
QMenu* Submenu(QMenu* menu, const QString& title) {
  // Looks at direct entries only, not at submenus of submenus; the first match wins and null means
  // no entry carries that title.
  for (QAction* action : menu->actions())
    if (action->menu() != nullptr && Plain(action->text()) == title) return action->menu();
  return nullptr;
}

}  // namespace

class WindowLanguageTest : public QObject {
  Q_OBJECT

 private slots:
  void menusAndMessagesInTheDesktopLanguage() {
    // Read from the system rather than set here, so the environment of the run decides which row
    // is tested.
    const QLocale::Language language = QLocale::system().language();
    const Words* words = &kWords[0];
    for (const Words& w : kWords)
      if (w.language == language) words = &w;
    // Compares row addresses, not languages: a French desktop matches no row, stays on row 0 and
    // counts as English, so the install is then expected to return false.
    const bool english = words == &kWords[0];
    QCOMPARE(InstallWindowLanguage(), !english);

    ResetProgramState();
    // The window is declared before the host that refers to it, so the host is destroyed first.
    FrontPanelWindow window(false);
    QtHost host(window);
    SetHost(&host);
    // Found by position, since its title is what is being tested: the file menu has to be the
    // first entry of the bar.
    QMenu* file = window.menuBar()->actions().at(0)->menu();
    QVERIFY(file != nullptr);
    QCOMPARE(Plain(file->title()), QString::fromUtf8(words->file));
    QMenu* movie = Submenu(file, QString::fromUtf8(words->movie));
    QMenu* memory = Submenu(file, QString::fromUtf8(words->memory));
    // A null here means the submenu's title is not the expected word; the word is printed, and the
    // test stops before the loop below uses the pointer.
    QVERIFY2(movie != nullptr, words->movie);
    QVERIFY2(memory != nullptr, words->memory);
    const struct {
      int id;
      QMenu* menu;
      const char* text;
    } commands[] = {
        {kCommandMoviePlay, movie, words->play},
        {kCommandMovieRecord, movie, words->record},
        {kCommandMovieDelete, movie, words->remove},
        {kCommandMovieExportGif, movie, words->exportGif},
        {kCommandMemoryOpen, memory, words->memoryOpen},
        {kCommandMemorySaveAs, memory, words->memorySaveAs},
        {kCommandMemoryDefaults, memory, words->defaults},
    };
    // Finds the action by its command id and then checks where it sits and what it says, so a
    // right text in the wrong submenu still fails.
    for (const auto& c : commands) {
      QAction* action = window.CommandAction(c.id);
      QVERIFY(c.menu->actions().contains(action));
      QCOMPARE(Plain(action->text()), QString::fromUtf8(c.text));
    }
    // The movie's messages come from the host layer, which knows no Qt.
    QCOMPARE(QString::fromStdString(HostMessage(TRELAN_MESSAGE("KeyMovie", "Movie not found."))),
             QString::fromUtf8(words->movieNotFound));
    // Checks that the values land in their places: "'m'" for %1 and "why" for %2 give "Cannot play
    // 'm': why" in English. For the other languages the expected text comes from the same
    // translation, so this checks the filling, not the wording.
    QCOMPARE(QString::fromStdString(
                 HostMessage(TRELAN_MESSAGE("KeyMovie", "Cannot play %1: %2"), {"'m'", "why"})),
             english ? QStringLiteral("Cannot play 'm': why")
                     : QCoreApplication::translate("KeyMovie", "Cannot play %1: %2")
                           .arg(QStringLiteral("'m'"), QStringLiteral("why")));
    // Qt's own dialogs: the message boxes' buttons.
    QCOMPARE(Plain(QCoreApplication::translate("QPlatformTheme", "&Yes")),
             QString::fromUtf8(words->yes));
    // The host is a local of this test; the registered pointer must be cleared before it dies.
    SetHost(nullptr);
  }

  // The memory file's messages come from the host layer, filled with the file's path: a refused
  // folder, a file held by another lock (asked, then left), a new file's note and a damaged
  // file named in the window.
  void memoryFileMessagesInTheDesktopLanguage() {
    const QLocale::Language language = QLocale::system().language();
    const MemoryWords* words = &kMemoryWords[0];
    for (const MemoryWords& w : kMemoryWords)
      if (w.language == language) words = &w;
    InstallWindowLanguage();
    ResetProgramState();
    FrontPanelWindow window(false);
    RecordingHost host(window);
    SetHost(&host);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString title = QString::fromUtf8(words->title);
    // Builds an entry in the form RecordingHost stores, with the path put in for %1.
    auto box = [&](const char* text, const QString& path) {
      return title + '|' + QString::fromUtf8(text).arg(path);
    };

    QCOMPARE(OpenMemoryFileAtStart(dir.path().toStdString()), MemoryOpen::Refused);
    // Compares the whole list, so exactly one box may have appeared.
    QCOMPARE(host.boxes, std::vector<QString>{box(words->folderRefused, dir.path())});

    const QString held = dir.filePath(QStringLiteral("held.mem"));
    // Any well-formed contents will do: the file is written properly first, so that the lock is
    // the reason it is not opened.
    std::vector<uint16_t> zeros(kNvWordCount, 0);
    std::string why;
    QVERIFY(WriteMemoryFile(held.toStdString(), zeros.data(), &why));
    // The lock is taken through this file's descriptor, so it has to stay open until the attempt
    // below is over.
    QFile lock(held);
    QVERIFY(lock.open(QIODevice::ReadOnly));
    QVERIFY(LockDescriptor(lock.handle()));
    QCOMPARE(OpenMemoryFileAtStart(held.toStdString(), true), MemoryOpen::InUse);
    // The whole list again: one question so far, which also shows that the folder was refused
    // without asking.
    QCOMPARE(host.questions, std::vector<QString>{box(words->inUseQuestion, held)});
    QCOMPARE(host.boxes.back(), box(words->inUseNotOpened, held));
    lock.close();

    const QString fresh = dir.filePath(QStringLiteral("fresh.mem"));
    QCOMPARE(OpenMemoryFileAtStart(fresh.toStdString()), MemoryOpen::Created);
    // A new file is announced in the status bar, so the text is read there and has no title in
    // front.
    QCOMPARE(window.statusBar()->currentMessage(), QString::fromUtf8(words->created).arg(fresh));

    const QString damaged = dir.filePath(QStringLiteral("damaged.mem"));
    QVERIFY(WriteMemoryFile(damaged.toStdString(), zeros.data(), &why));
    QFile flip(damaged);
    QVERIFY(flip.open(QIODevice::ReadWrite));
    // Overwrites the one byte at offset 100 with 1 in a file saved from all-zero words. The
    // expected message names the checksum, so this byte has to lie where the checksum covers it;
    // if the file layout changes, check the offset.
    QVERIFY(flip.seek(100));
    QVERIFY(flip.putChar(1));
    // Closing writes out the buffered byte; without it the open below could still read the
    // undamaged file.
    flip.close();
    OpenMemoryFileCommand(damaged.toStdString());  // the instrument is off: at once
    QCOMPARE(host.boxes.back(), box(words->damagedOnOpen, damaged));
    // The refused file must not replace the current one: the file created above is still in use.
    QCOMPARE(QString::fromStdString(MemoryFileInUsePath()), fresh);

    // Lets go of the new file while its folder still exists; the temporary folder is deleted when
    // the test returns.
    ReleaseMemoryFile();
    SetHost(nullptr);
  }
};

int main(int argc, char** argv) {
  // Must exist before the tests run, as widgets cannot be created without it. The result of qExec
  // becomes the exit code, zero when nothing failed.
  QApplication app(argc, argv);
  WindowLanguageTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "window_language_test.moc"
