<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it">
<context>
    <name>Accessibility</name>
    <message>
        <location filename="../../src/host/qt/accessibility.cpp" line="+97"/>
        <source>Display</source>
        <extracomment>The screen reader&apos;s name of the instrument&apos;s display.</extracomment>
        <translation>Display</translation>
    </message>
</context>
<context>
    <name>FrontPanelWindow</name>
    <message>
        <location filename="../../src/host/qt/front_panel_window.cpp" line="+64"/>
        <source>Memory files (*.mem);;All files (*)</source>
        <translation>File di memoria (*.mem);;Tutti i file (*)</translation>
    </message>
    <message>
        <location line="+146"/>
        <source>Demo Display</source>
        <extracomment>The caption of the window that shows the instrument&apos;s display enlarged.</extracomment>
        <translation>Display demo</translation>
    </message>
    <message>
        <location line="+54"/>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Display</source>
        <extracomment>File menu: opens the enlarged view of the instrument&apos;s screen (not a monitor setting).</extracomment>
        <translation>&amp;Display</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Movie</source>
        <extracomment>A key movie: a recording of the keys pressed, played back on the instrument.</extracomment>
        <translation>&amp;Filmato</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Play</source>
        <extracomment>Movie menu: play the recorded keys back (a command, not a game).</extracomment>
        <translation>&amp;Riproduci</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Record</source>
        <extracomment>Movie menu: record the keys pressed from now on (a command; not a stored record).</extracomment>
        <translation>Re&amp;gistra</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Delete</source>
        <extracomment>Movie menu: delete the movie file.</extracomment>
        <translation>&amp;Elimina</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Export as GIF...</source>
        <translation>Es&amp;porta come GIF...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>M&amp;emory</source>
        <extracomment>The instrument&apos;s memory: its stored results, setups and settings, kept in a file.</extracomment>
        <translation>&amp;Memoria</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+6"/>
        <source>&amp;Open...</source>
        <extracomment>Memory menu: open a memory file.
----------
Scenario menu: open a cable scenario file.</extracomment>
        <translation>&amp;Apri...</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>&amp;Save as...</source>
        <translation>&amp;Salva come...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Start from &amp;factory defaults</source>
        <translation>Riparti dalle impostazioni di &amp;fabbrica</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Scenario</source>
        <extracomment>A cable scenario: a file describing the simulated cable plant the instrument measures.</extracomment>
        <translation>&amp;Scenario</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Examples</source>
        <extracomment>Scenario menu: the cable scenarios shipped with the program.</extracomment>
        <translation>&amp;Esempi</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>&amp;Demo readings</source>
        <extracomment>Scenario menu: measure the built-in demonstration readings instead of a scenario.</extracomment>
        <translation>Letture &amp;dimostrative</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Check &amp;answer...</source>
        <extracomment>Scenario menu: the trainee gives the faulty wire and the distance of a hidden exercise.</extracomment>
        <translation>&amp;Verifica risposta...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Reveal</source>
        <extracomment>Scenario menu: show the faults of a hidden exercise.</extracomment>
        <translation>&amp;Mostra guasti</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&amp;Lessons</source>
        <extracomment>File menu: timed scripts with captions that play in the window.</extracomment>
        <translation>&amp;Lezioni</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Play...</source>
        <extracomment>Lessons menu: choose a lesson and play it; again stops it.</extracomment>
        <translation>&amp;Riproduci...</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Play a lesson</source>
        <translation>Riproduci una lezione</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lessons (*.script);;All files (*)</source>
        <translation>Lezioni (*.script);;Tutti i file (*)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Export stored &amp;results...</source>
        <extracomment>The measurement results stored in the instrument&apos;s memory, written as a report.</extracomment>
        <translation>Esporta &amp;risultati memorizzati...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>E&amp;xit</source>
        <translation>&amp;Esci</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;View</source>
        <translation>&amp;Visualizza</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Show &amp;pressed keys</source>
        <extracomment>View menu: a strip under the panel names each front-panel key as it is pressed.</extracomment>
        <translation>Mostra tasti pre&amp;muti</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Show P&amp;C keys</source>
        <extracomment>View menu: shows on each front-panel key the computer keyboard key that presses it.</extracomment>
        <translation>Mostra tasti del &amp;PC</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;High contrast</source>
        <translation>&amp;Contrasto elevato</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Copy</source>
        <extracomment>Developer command: copies the display&apos;s picture to the clipboard.</extracomment>
        <translation>&amp;Copia</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&amp;Help</source>
        <translation>&amp;Aiuto</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;About</source>
        <translation>&amp;Informazioni</translation>
    </message>
    <message>
        <location line="+264"/>
        <location line="+521"/>
        <source>Warning</source>
        <translation>Avviso</translation>
    </message>
    <message>
        <location line="-520"/>
        <source>The instrument&apos;s memory could not be written to its file. Exit all the same and lose what changed since it was last written?</source>
        <translation>Non è stato possibile scrivere la memoria dello strumento nel suo file. Uscire comunque e perdere ciò che è cambiato dall&apos;ultima scrittura?</translation>
    </message>
    <message>
        <location line="+39"/>
        <location line="+5"/>
        <source>Export the movie as GIF</source>
        <translation>Esporta il filmato come GIF</translation>
    </message>
    <message>
        <location line="-3"/>
        <source>GIF pictures (*.gif)</source>
        <translation>Immagini GIF (*.gif)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Enlargement (1 to 4):</source>
        <extracomment>How many times larger than the display the GIF is.</extracomment>
        <translation>Ingrandimento (da 1 a 4):</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Open a memory file</source>
        <translation>Apri un file di memoria</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Save the memory as</source>
        <translation>Salva la memoria come</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Open a cable scenario</source>
        <translation>Apri uno scenario di cavi</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cable scenarios (*.toml);;All files (*)</source>
        <translation>Scenari di cavi (*.toml);;Tutti i file (*)</translation>
    </message>
    <message>
        <location line="+19"/>
        <location line="+364"/>
        <location line="+11"/>
        <location line="+4"/>
        <source>Export stored results</source>
        <translation>Esporta i risultati memorizzati</translation>
    </message>
    <message>
        <location line="-377"/>
        <source>Report with the pages (*.html);;Table (*.csv)</source>
        <extracomment>File types: an HTML report with the pages of the stored results, or a CSV table.</extracomment>
        <translation>Rapporto con le pagine (*.html);;Tabella (*.csv)</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>About</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>Movie at %1</source>
        <extracomment>The window&apos;s caption while a key movie waits for its first key: the time it begins.</extracomment>
        <translation>Filmato alle %1</translation>
    </message>
    <message>
        <location line="+16"/>
        <location line="+115"/>
        <location line="+31"/>
        <source>Scenario</source>
        <translation>Scenario</translation>
    </message>
    <message>
        <location line="-756"/>
        <location line="+619"/>
        <source>TRELAN  Demo</source>
        <extracomment>The program&apos;s name in the window&apos;s caption.</extracomment>
        <translation>TRELAN  Demo</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>Lesson %1</source>
        <extracomment>The window&apos;s caption while a lesson plays: &quot;Lesson&quot; and the lesson&apos;s name.</extracomment>
        <translation>Lezione %1</translation>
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

Ponte per la localizzazione dei guasti

Programma dimostrativo

Versione: %1

TRELAN Test Instruments
Demonstration Department
12 Junction Row, Cableton
demo@trelan.example</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>The movie could not be exported: the instrument&apos;s memory could not be handed over: %1</source>
        <translation>Non è stato possibile esportare il filmato: non è stato possibile consegnare la memoria dello strumento: %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+24"/>
        <location line="+4"/>
        <source>Export as GIF</source>
        <translation>Esporta come GIF</translation>
    </message>
    <message>
        <location line="-7"/>
        <source>The movie is exported to %1 (%2 KB).</source>
        <translation>Il filmato è esportato in %1 (%2 KB).</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The movie could not be exported:
%1</source>
        <translation>Non è stato possibile esportare il filmato:
%1</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>The scenario is refused:
%1</source>
        <translation>Lo scenario è rifiutato:
%1</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Scenario &apos;%1&apos; in use</source>
        <translation>Scenario «%1» in uso</translation>
    </message>
    <message>
        <location line="+12"/>
        <location line="+23"/>
        <source>Faults:</source>
        <translation>Guasti:</translation>
    </message>
    <message>
        <location line="-20"/>
        <source>An exercise: the faults are hidden until File &gt; Scenario &gt; Check answer or Reveal shows them.</source>
        <translation>Un esercizio: i guasti restano nascosti finché File &gt; Scenario &gt; Verifica risposta o Mostra guasti non li mostra.</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Answers given: %1 of %2 before the faults are shown.</source>
        <extracomment>How many of the answers allowed before the faults are shown the trainee has given.</extracomment>
        <translation>Risposte date: %1 di %2 prima che i guasti vengano mostrati.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>No result stored since the scenario was loaded.</source>
        <translation>Nessun risultato memorizzato da quando lo scenario è stato caricato.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Results stored since the scenario was loaded:</source>
        <translation>Risultati memorizzati da quando lo scenario è stato caricato:</translation>
    </message>
    <message>
        <location line="+14"/>
        <location line="+5"/>
        <location line="+23"/>
        <location line="+4"/>
        <source>Check answer</source>
        <translation>Verifica risposta</translation>
    </message>
    <message>
        <location line="-31"/>
        <location line="+28"/>
        <location line="+10"/>
        <source>No scenario is in use.</source>
        <translation>Nessuno scenario in uso.</translation>
    </message>
    <message>
        <location line="-26"/>
        <source>Faulty &amp;wire:</source>
        <translation>&amp;Conduttore guasto:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Distance from the near end:</source>
        <translation>&amp;Distanza dall&apos;estremità vicina:</translation>
    </message>
    <message>
        <location line="+24"/>
        <location line="+4"/>
        <source>Reveal</source>
        <translation>Mostra guasti</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Demo readings; no scenario in use</source>
        <translation>Letture dimostrative; nessuno scenario in uso</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>The stored results could not be exported: the instrument&apos;s memory could not be handed over: %1</source>
        <translation>Non è stato possibile esportare i risultati memorizzati: non è stato possibile consegnare la memoria dello strumento: %1</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>The stored results are exported to %1.</source>
        <translation>I risultati memorizzati sono esportati in %1.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The stored results could not be exported:
%1</source>
        <translation>Non è stato possibile esportare i risultati memorizzati:
%1</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>Switch the instrument off and start from factory defaults? Its stored results, setups and settings are cleared.</source>
        <translation>Spegnere lo strumento e ripartire dalle impostazioni di fabbrica? I risultati memorizzati, le configurazioni e le impostazioni vengono cancellati.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The memory file &apos;%1&apos; is kept as it is and no longer written.</source>
        <translation>Il file di memoria «%1» resta com&apos;è e non viene più scritto.</translation>
    </message>
</context>
<context>
    <name>KeyMovie</name>
    <message>
        <location filename="../../src/host/key_movie.cpp" line="+32"/>
        <source>it is a folder</source>
        <translation>è una cartella</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>it is not a regular file</source>
        <translation>non è un file regolare</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+98"/>
        <source>Warning</source>
        <translation>Avviso</translation>
    </message>
    <message>
        <location line="-97"/>
        <source>Delete existing movie?</source>
        <translation>Eliminare il filmato esistente?</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>The recording stopped: cannot write %1: %2</source>
        <translation>La registrazione si è fermata: impossibile scrivere %1: %2</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>Movie not found.</source>
        <translation>Filmato non trovato.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Cannot play %1: %2</source>
        <translation>Impossibile riprodurre %1: %2</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Cannot record to %1: %2</source>
        <translation>Impossibile registrare in %1: %2</translation>
    </message>
    <message>
        <location line="+14"/>
        <location line="+6"/>
        <source>Cannot delete %1: %2</source>
        <translation>Impossibile eliminare %1: %2</translation>
    </message>
</context>
<context>
    <name>MemoryFile</name>
    <message>
        <location filename="../../src/host/memory_file.cpp" line="+38"/>
        <source>Memory file</source>
        <extracomment>The title of the boxes about the file that keeps the instrument&apos;s memory.</extracomment>
        <translation>File di memoria</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>cannot read it: %1</source>
        <extracomment>A reason: %1 is the system&apos;s description of the error.</extracomment>
        <translation>non si può leggere: %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>it is in use by %1</source>
        <extracomment>A reason: %1 names the program holding the file, e.g. &quot;editor (process 1234)&quot;.</extracomment>
        <translation>è in uso da parte di %1</translation>
    </message>
    <message>
        <location line="+72"/>
        <source>it is replaced again and again by another program</source>
        <extracomment>A reason: the file is renamed over again each time this program tries to lock it.</extracomment>
        <translation>un altro programma lo sostituisce di continuo</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>cannot lock the new file: %1</source>
        <extracomment>A reason: %1 is the system&apos;s description of the error.</extracomment>
        <translation>non si può bloccare il nuovo file: %1</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>Cannot open the memory file &apos;%1&apos;: there is no such file. The instrument&apos;s memory is unchanged.</source>
        <extracomment>The file named in the window does not exist.</extracomment>
        <translation>Impossibile aprire il file di memoria «%1»: il file non esiste. La memoria dello strumento resta invariata.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Memory kept in the new file &apos;%1&apos;</source>
        <extracomment>A status bar note: the memory file named did not exist and was created.</extracomment>
        <translation>Memoria conservata nel nuovo file «%1»</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The memory file &apos;%1&apos; is replaced again and again by another program. Open it read-only? Its memory is then read but never written.</source>
        <extracomment>Another program renames a new file over this one each time it is locked.</extracomment>
        <translation>Il file di memoria «%1» viene sostituito di continuo da un altro programma. Aprirlo in sola lettura? La sua memoria viene allora letta ma mai scritta.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The memory file &apos;%1&apos; is in use by %2. Open it read-only? Its memory is then read but never written.</source>
        <extracomment>%2 names the program holding the file, e.g. &quot;editor (process 1234)&quot;.</extracomment>
        <translation>Il file di memoria «%1» è in uso da parte di %2. Aprirlo in sola lettura? La sua memoria viene allora letta ma mai scritta.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The memory file &apos;%1&apos; is not opened: %2. The instrument starts from factory defaults; the file is left to the other program.</source>
        <extracomment>At program start: %2 is a reason such as &quot;it is in use by editor (process 1234)&quot;.</extracomment>
        <translation>Il file di memoria «%1» non viene aperto: %2. Lo strumento parte dalle impostazioni di fabbrica; il file viene lasciato all&apos;altro programma.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The memory file &apos;%1&apos; is not opened: %2. The instrument&apos;s memory is unchanged; the file is left to the other program.</source>
        <extracomment>The file was named in the window: %2 is a reason such as &quot;it is in use by editor (process 1234)&quot;.</extracomment>
        <translation>Il file di memoria «%1» non viene aperto: %2. La memoria dello strumento resta invariata; il file viene lasciato all&apos;altro programma.</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>there is no such file</source>
        <extracomment>A reason: the file named does not exist.</extracomment>
        <translation>il file non esiste</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The memory file &apos;%1&apos; is refused: %2. The instrument starts from factory defaults; the file is left as it is and not written.</source>
        <extracomment>At program start: %2 is a reason such as &quot;it is damaged: its checksum does not match its contents&quot;.</extracomment>
        <translation>Il file di memoria «%1» viene rifiutato: %2. Lo strumento parte dalle impostazioni di fabbrica; il file resta com&apos;è e non viene scritto.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The memory file &apos;%1&apos; is refused: %2. The instrument&apos;s memory is unchanged; the file is left as it is and not written.</source>
        <extracomment>The file was named in the window: %2 is a reason such as &quot;it is damaged: its checksum does not match its contents&quot;.</extracomment>
        <translation>Il file di memoria «%1» viene rifiutato: %2. La memoria dello strumento resta invariata; il file resta com&apos;è e non viene scritto.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>The memory file &apos;%1&apos; is opened read-only: the instrument&apos;s memory is read from it, but nothing is written to it while the program runs.</source>
        <extracomment>The user may not write the file, or chose to open a file in use without writing it.</extracomment>
        <translation>Il file di memoria «%1» è aperto in sola lettura: la memoria dello strumento viene letta da esso, ma finché il programma è in esecuzione non vi viene scritto nulla.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Memory read from &apos;%1&apos;</source>
        <extracomment>A status bar note: the instrument&apos;s memory was read from the file named.</extracomment>
        <translation>Memoria letta da «%1»</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Factory defaults; no memory file in use</source>
        <extracomment>A status bar note: the memory was cleared and no file keeps it any more.</extracomment>
        <translation>Impostazioni di fabbrica; nessun file di memoria in uso</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>another program</source>
        <extracomment>Names the holder of a file&apos;s lock when its process cannot be found.</extracomment>
        <translation>un altro programma</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>%1 (process %2)</source>
        <extracomment>Names the holder of a file&apos;s lock: %1 the program&apos;s name, %2 its process number.</extracomment>
        <translation>%1 (processo %2)</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>it is a folder</source>
        <extracomment>A reason: a folder, not a file, has the name given.</extracomment>
        <translation>è una cartella</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>it is not a regular file</source>
        <extracomment>A reason: a device or a pipe, not a file, has the name given.</extracomment>
        <translation>non è un file regolare</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>it is empty</source>
        <extracomment>A reason: the file has no bytes at all.</extracomment>
        <translation>è vuoto</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>it is not a memory file of this program (it does not start with its mark)</source>
        <extracomment>A reason: the file&apos;s first bytes are not the mark every memory file begins with.</extracomment>
        <translation>non è un file di memoria di questo programma (non inizia con il suo marcatore)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>it is truncated: %1 bytes, shorter than the header</source>
        <extracomment>A reason: %1 is the file&apos;s size in bytes, too small for the header of a memory file.</extracomment>
        <translation>è troncato: %1 byte, più corto dell&apos;intestazione</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>it has the format version %1, this program reads %2</source>
        <extracomment>A reason: %1 is the file&apos;s format version number, %2 the one this program reads.</extracomment>
        <translation>ha la versione di formato %1, questo programma legge la %2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>it holds %1 words, the instrument has %2</source>
        <extracomment>A reason: %1 is the number of memory words in the file, %2 the number the instrument has.</extracomment>
        <translation>contiene %1 parole, lo strumento ne ha %2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>it is truncated: %1 of %2 bytes</source>
        <extracomment>A reason: %1 is the file&apos;s size in bytes, %2 the size of a whole memory file.</extracomment>
        <translation>è troncato: %1 di %2 byte</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>it is longer than the %1 bytes of a memory file</source>
        <extracomment>A reason: %1 is the size of a whole memory file in bytes.</extracomment>
        <translation>è più lungo dei %1 byte di un file di memoria</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>it is damaged: its checksum does not match its contents</source>
        <extracomment>A reason: the checksum stored at the file&apos;s end disagrees with the bytes before it.</extracomment>
        <translation>è danneggiato: la sua somma di controllo non corrisponde al contenuto</translation>
    </message>
    <message>
        <location line="+61"/>
        <source>Cannot write the memory file &apos;%1&apos;: %2. The instrument&apos;s memory is kept as it is while the program runs.</source>
        <extracomment>%2 is a reason such as the system&apos;s &quot;No space left on device&quot;.</extracomment>
        <translation>Impossibile scrivere il file di memoria «%1»: %2. La memoria dello strumento resta com&apos;è finché il programma è in esecuzione.</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Cannot write the memory file &apos;%1&apos;: %2. The instrument&apos;s memory is kept as it is.</source>
        <extracomment>%2 is a reason such as the system&apos;s &quot;Permission denied&quot;.</extracomment>
        <translation>Impossibile scrivere il file di memoria «%1»: %2. La memoria dello strumento resta com&apos;è.</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Memory saved to &apos;%1&apos;</source>
        <extracomment>A status bar note: the instrument&apos;s memory was written to the file named, now in use.</extracomment>
        <translation>Memoria salvata in «%1»</translation>
    </message>
</context>
</TS>
