<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Accessibility</name>
    <message>
        <location filename="../../src/host/qt/accessibility.cpp" line="+97"/>
        <source>Display</source>
        <extracomment>The screen reader&apos;s name of the instrument&apos;s display.</extracomment>
        <translation>Anzeige</translation>
    </message>
</context>
<context>
    <name>FrontPanelWindow</name>
    <message>
        <location filename="../../src/host/qt/front_panel_window.cpp" line="+64"/>
        <source>Memory files (*.mem);;All files (*)</source>
        <translation>Speicherdateien (*.mem);;Alle Dateien (*)</translation>
    </message>
    <message>
        <location line="+146"/>
        <source>Demo Display</source>
        <extracomment>The caption of the window that shows the instrument&apos;s display enlarged.</extracomment>
        <translation>Demo-Anzeige</translation>
    </message>
    <message>
        <location line="+54"/>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Display</source>
        <extracomment>File menu: opens the enlarged view of the instrument&apos;s screen (not a monitor setting).</extracomment>
        <translation>&amp;Anzeige</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Movie</source>
        <extracomment>A key movie: a recording of the keys pressed, played back on the instrument.</extracomment>
        <translation>&amp;Film</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Play</source>
        <extracomment>Movie menu: play the recorded keys back (a command, not a game).</extracomment>
        <translation>&amp;Abspielen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Record</source>
        <extracomment>Movie menu: record the keys pressed from now on (a command; not a stored record).</extracomment>
        <translation>Au&amp;fnehmen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Delete</source>
        <extracomment>Movie menu: delete the movie file.</extracomment>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Export as GIF...</source>
        <translation>Als GIF &amp;exportieren...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>M&amp;emory</source>
        <extracomment>The instrument&apos;s memory: its stored results, setups and settings, kept in a file.</extracomment>
        <translation>&amp;Speicher</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+6"/>
        <source>&amp;Open...</source>
        <extracomment>Memory menu: open a memory file.
----------
Scenario menu: open a cable scenario file.</extracomment>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>&amp;Save as...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Start from &amp;factory defaults</source>
        <translation>Mit &amp;Werkseinstellungen beginnen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Scenario</source>
        <extracomment>A cable scenario: a file describing the simulated cable plant the instrument measures.</extracomment>
        <translation>S&amp;zenario</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Examples</source>
        <extracomment>Scenario menu: the cable scenarios shipped with the program.</extracomment>
        <translation>&amp;Beispiele</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>&amp;Demo readings</source>
        <extracomment>Scenario menu: measure the built-in demonstration readings instead of a scenario.</extracomment>
        <translation>&amp;Demo-Messwerte</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Check &amp;answer...</source>
        <extracomment>Scenario menu: the trainee gives the faulty wire and the distance of a hidden exercise.</extracomment>
        <translation>Antwort &amp;prüfen...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Reveal</source>
        <extracomment>Scenario menu: show the faults of a hidden exercise.</extracomment>
        <translation>&amp;Auflösen</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&amp;Lessons</source>
        <extracomment>File menu: timed scripts with captions that play in the window.</extracomment>
        <translation>&amp;Lektionen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Play...</source>
        <extracomment>Lessons menu: choose a lesson and play it; again stops it.</extracomment>
        <translation>&amp;Abspielen...</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Play a lesson</source>
        <translation>Eine Lektion abspielen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lessons (*.script);;All files (*)</source>
        <translation>Lektionen (*.script);;Alle Dateien (*)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Export stored &amp;results...</source>
        <extracomment>The measurement results stored in the instrument&apos;s memory, written as a report.</extracomment>
        <translation>&amp;Gespeicherte Ergebnisse exportieren...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Show &amp;pressed keys</source>
        <extracomment>View menu: a strip under the panel names each front-panel key as it is pressed.</extracomment>
        <translation>Gedrückte &amp;Tasten zeigen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Show P&amp;C keys</source>
        <extracomment>View menu: shows on each front-panel key the computer keyboard key that presses it.</extracomment>
        <translation>&amp;PC-Tasten zeigen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;High contrast</source>
        <translation>&amp;Hoher Kontrast</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Copy</source>
        <extracomment>Developer command: copies the display&apos;s picture to the clipboard.</extracomment>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <location line="+264"/>
        <location line="+530"/>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <location line="-529"/>
        <source>The instrument&apos;s memory could not be written to its file. Exit all the same and lose what changed since it was last written?</source>
        <translation>Der Speicher des Geräts konnte nicht in seine Datei geschrieben werden. Trotzdem beenden und verlieren, was sich seit dem letzten Schreiben geändert hat?</translation>
    </message>
    <message>
        <location line="+39"/>
        <location line="+5"/>
        <source>Export the movie as GIF</source>
        <translation>Film als GIF exportieren</translation>
    </message>
    <message>
        <location line="-3"/>
        <source>GIF pictures (*.gif)</source>
        <translation>GIF-Bilder (*.gif)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Enlargement (1 to 4):</source>
        <extracomment>How many times larger than the display the GIF is.</extracomment>
        <translation>Vergrößerung (1 bis 4):</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Open a memory file</source>
        <translation>Speicherdatei öffnen</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Save the memory as</source>
        <translation>Speicher speichern unter</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Open a cable scenario</source>
        <translation>Kabelszenario öffnen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cable scenarios (*.toml);;All files (*)</source>
        <translation>Kabelszenarien (*.toml);;Alle Dateien (*)</translation>
    </message>
    <message>
        <location line="+19"/>
        <location line="+384"/>
        <location line="+24"/>
        <location line="+5"/>
        <source>Export stored results</source>
        <translation>Gespeicherte Ergebnisse exportieren</translation>
    </message>
    <message>
        <location line="-411"/>
        <source>Report with the pages (*.html);;Table (*.csv)</source>
        <extracomment>File types: an HTML report with the pages of the stored results, or a CSV table.</extracomment>
        <translation>Bericht mit den Seiten (*.html);;Tabelle (*.csv)</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>Movie at %1</source>
        <extracomment>The window&apos;s caption while a key movie waits for its first key: the time it begins.</extracomment>
        <translation>Film um %1</translation>
    </message>
    <message>
        <location line="+16"/>
        <location line="+136"/>
        <location line="+31"/>
        <source>Scenario</source>
        <translation>Szenario</translation>
    </message>
    <message>
        <location line="-777"/>
        <location line="+619"/>
        <source>TRELAN  Demo</source>
        <extracomment>The program&apos;s name in the window&apos;s caption.</extracomment>
        <translation>TRELAN  Demo</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>Lesson %1</source>
        <extracomment>The window&apos;s caption while a lesson plays: &quot;Lesson&quot; and the lesson&apos;s name.</extracomment>
        <translation>Lektion %1</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>TRELAN

Fault Locator Bridge

Demo program

Version: %1

TRELAN Test Instruments
Demonstration Department
12 Junction Row, Cableton
demo@trelan.example</source>
        <extracomment>The About box; %1 is the version. The maker&apos;s name and address stay as they are.</extracomment>
        <translation>TRELAN

Fehlerortungsmessbrücke

Demoprogramm

Version: %1

TRELAN Test Instruments
Demonstration Department
12 Junction Row, Cableton
demo@trelan.example</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>The movie could not be exported: the instrument&apos;s memory could not be handed over: %1</source>
        <translation>Der Film konnte nicht exportiert werden: Der Speicher des Geräts konnte nicht übergeben werden: %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+37"/>
        <location line="+5"/>
        <source>Export as GIF</source>
        <translation>Als GIF exportieren</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>The movie is exported to %1 (%2 KB).</source>
        <translation>Der Film ist nach %1 exportiert (%2 KB).</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The movie could not be exported:
%1</source>
        <translation>Der Film konnte nicht exportiert werden:
%1</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>The scenario is refused:
%1</source>
        <translation>Das Szenario wird abgelehnt:
%1</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Scenario &apos;%1&apos; in use</source>
        <translation>Szenario „%1“ in Gebrauch</translation>
    </message>
    <message>
        <location line="+12"/>
        <location line="+21"/>
        <source>Faults:</source>
        <translation>Fehler:</translation>
    </message>
    <message>
        <location line="-18"/>
        <source>An exercise: the faults are hidden until File &gt; Scenario &gt; Check answer or Reveal shows them.</source>
        <translation>Eine Übung: Die Fehler bleiben verborgen, bis Datei &gt; Szenario &gt; Antwort prüfen oder Auflösen sie zeigt.</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Answers given: %1 of %2 before the faults are shown.</source>
        <extracomment>How many of the answers allowed before the faults are shown the trainee has given.</extracomment>
        <translation>Gegebene Antworten: %1 von %2, bevor die Fehler gezeigt werden.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>No result stored since the scenario was loaded.</source>
        <translation>Seit dem Laden des Szenarios wurde kein Ergebnis gespeichert.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Results stored since the scenario was loaded:</source>
        <translation>Seit dem Laden des Szenarios gespeicherte Ergebnisse:</translation>
    </message>
    <message>
        <location line="+15"/>
        <location line="+5"/>
        <location line="+23"/>
        <location line="+4"/>
        <source>Check answer</source>
        <translation>Antwort prüfen</translation>
    </message>
    <message>
        <location line="-31"/>
        <location line="+28"/>
        <location line="+10"/>
        <source>No scenario is in use.</source>
        <translation>Es ist kein Szenario geladen.</translation>
    </message>
    <message>
        <location line="-26"/>
        <source>Faulty &amp;wire:</source>
        <translation>Fehlerhafte &amp;Ader:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Distance from the near end:</source>
        <translation>&amp;Entfernung vom nahen Ende:</translation>
    </message>
    <message>
        <location line="+24"/>
        <location line="+4"/>
        <source>Reveal</source>
        <translation>Auflösen</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Demo readings; no scenario in use</source>
        <translation>Demo-Messwerte; kein Szenario in Gebrauch</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>The stored results could not be exported: the instrument&apos;s memory could not be handed over: %1</source>
        <translation>Die gespeicherten Ergebnisse konnten nicht exportiert werden: Der Speicher des Geräts konnte nicht übergeben werden: %1</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>The stored results are exported to %1.</source>
        <translation>Die gespeicherten Ergebnisse sind nach %1 exportiert.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The stored results could not be exported:
%1</source>
        <translation>Die gespeicherten Ergebnisse konnten nicht exportiert werden:
%1</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Switch the instrument off and start from factory defaults? Its stored results, setups and settings are cleared.</source>
        <translation>Das Gerät ausschalten und mit den Werkseinstellungen beginnen? Seine gespeicherten Ergebnisse, Setups und Einstellungen werden gelöscht.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The memory file &apos;%1&apos; is kept as it is and no longer written.</source>
        <translation>Die Speicherdatei „%1“ bleibt, wie sie ist, und wird nicht mehr geschrieben.</translation>
    </message>
</context>
<context>
    <name>KeyMovie</name>
    <message>
        <location filename="../../src/host/key_movie.cpp" line="+32"/>
        <source>it is a folder</source>
        <translation>es ist ein Ordner</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>it is not a regular file</source>
        <translation>es ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+98"/>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <location line="-97"/>
        <source>Delete existing movie?</source>
        <translation>Vorhandenen Film löschen?</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>The recording stopped: cannot write %1: %2</source>
        <translation>Die Aufnahme ist beendet: %1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>Movie not found.</source>
        <translation>Film nicht gefunden.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Cannot play %1: %2</source>
        <translation>%1 kann nicht abgespielt werden: %2</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Cannot record to %1: %2</source>
        <translation>In %1 kann nicht aufgenommen werden: %2</translation>
    </message>
    <message>
        <location line="+14"/>
        <location line="+6"/>
        <source>Cannot delete %1: %2</source>
        <translation>%1 kann nicht gelöscht werden: %2</translation>
    </message>
</context>
</TS>
