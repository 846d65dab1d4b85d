// The window in the desktop's language: the menus, the movie and memory commands, the host's
// movie messages and Qt's own buttons read in the locale's language (run once per language).
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <memory>

#include "app/program_state.h"
#include "host/device_host.h"
#include "host/host_message.h"
#include "host/qt/front_panel_window.h"
#include "host/qt/qt_host.h"
#include "host/qt/window_language.h"

namespace {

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

QString Plain(QString text) {
  return text.remove(QLatin1Char('&'));
}

// The submenu of a menu whose plain title is the one given.
QMenu* Submenu(QMenu* menu, const QString& title) {
  for (QAction* action : menu->actions())
    if (action->menu() != nullptr && Plain(action->text()) == title) return action->menu();
  return nullptr;
}

}  // namespace

class WindowLanguageTest : public QObject {
  Q_OBJECT

 private slots:
  void menusAndMessagesInTheDesktopLanguage() {
    const QLocale::Language language = QLocale::system().language();
    const Words* words = &kWords[0];
    for (const Words& w : kWords)
      if (w.language == language) words = &w;
    const bool english = words == &kWords[0];
    QCOMPARE(InstallWindowLanguage(), !english);

    ResetProgramState();
    FrontPanelWindow window(false);
    QtHost host(window);
    SetHost(&host);
    QMenu* file = window.menuBar()->actions().at(0)->menu();
    QVERIFY(file != nullptr);
    QCOMPARE(Plain(file->title()), QString::fromUtf8(words->file));
    QMenu* movie = Submenu(file, QString::fromUtf8(words->movie));
    QMenu* memory = Submenu(file, QString::fromUtf8(words->memory));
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
    for (const auto& c : commands) {
      QAction* action = window.CommandAction(c.id);
      QVERIFY(c.menu->actions().contains(action));
      QCOMPARE(Plain(action->text()), QString::fromUtf8(c.text));
    }
    // The movie's messages come from the host layer, which knows no Qt.
    QCOMPARE(QString::fromStdString(HostMessage(TRELAN_MESSAGE("KeyMovie", "Movie not found."))),
             QString::fromUtf8(words->movieNotFound));
    QCOMPARE(QString::fromStdString(
                 HostMessage(TRELAN_MESSAGE("KeyMovie", "Cannot play %1: %2"), {"'m'", "why"})),
             english ? QStringLiteral("Cannot play 'm': why")
                     : QCoreApplication::translate("KeyMovie", "Cannot play %1: %2")
                           .arg(QStringLiteral("'m'"), QStringLiteral("why")));
    // Qt's own dialogs: the message boxes' buttons.
    QCOMPARE(Plain(QCoreApplication::translate("QPlatformTheme", "&Yes")),
             QString::fromUtf8(words->yes));
    SetHost(nullptr);
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  WindowLanguageTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "window_language_test.moc"
