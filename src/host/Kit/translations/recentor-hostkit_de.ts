<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AtomicFileWriter</name>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 ist keine reguläre Datei</translation>
    </message>
</context>
<context>
    <name>DocumentDispatcher</name>
    <message>
        <source>&quot;%1&quot; is not a local document.</source>
        <translation>„%1“ ist kein lokales Dokument.</translation>
    </message>
    <message>
        <source>The document &quot;%1&quot; no longer exists and was removed from the recent documents.</source>
        <translation>Das Dokument „%1“ existiert nicht mehr und wurde aus den zuletzt verwendeten Dokumenten entfernt.</translation>
    </message>
    <message>
        <source>Its folder &quot;%1&quot; is missing as a whole, so the entry was kept in the recent documents: the folder may come back, as a removable drive or a network share does.</source>
        <translation>Sein Ordner „%1“ fehlt ganz, deshalb bleibt der Eintrag in den zuletzt verwendeten Dokumenten: Der Ordner kann wiederkommen, wie ein Wechseldatenträger oder eine Netzwerkfreigabe.</translation>
    </message>
</context>
<context>
    <name>DocumentFile</name>
    <message>
        <source>The document &quot;%1&quot; could not be opened: %2.</source>
        <translation>Das Dokument „%1“ konnte nicht geöffnet werden: %2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a folder, not a document.</source>
        <translation>„%1“ ist ein Ordner, kein Dokument.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a regular file (a device, a FIFO or a socket) and is not opened as a document.</source>
        <translation>„%1“ ist keine reguläre Datei (ein Gerät, eine FIFO oder ein Socket) und wird nicht als Dokument geöffnet.</translation>
    </message>
    <message>
        <source>The document &quot;%1&quot; is too large to open as text.</source>
        <translation>Das Dokument „%1“ ist zu groß, um es als Text zu öffnen.</translation>
    </message>
    <message>
        <source>The document &quot;%1&quot; could not be read: %2.</source>
        <translation>Das Dokument „%1“ konnte nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>it is not UTF-8 text</source>
        <translation>es ist kein UTF-8-Text</translation>
    </message>
    <message>
        <source>it mixes different line ends</source>
        <translation>es mischt verschiedene Zeilenenden</translation>
    </message>
    <message>
        <source>it holds characters the editor would change, such as no-break spaces or line separators</source>
        <translation>es enthält Zeichen, die der Editor ändern würde, etwa geschützte Leerzeichen oder Zeilentrenner</translation>
    </message>
    <message>
        <source>its group could not be kept (%1), which would lock others out</source>
        <translation>seine Gruppe konnte nicht beibehalten werden (%1), wodurch andere ausgesperrt würden</translation>
    </message>
    <message>
        <source>its access control list could not be kept (%1)</source>
        <translation>seine Zugriffssteuerungsliste konnte nicht beibehalten werden (%1)</translation>
    </message>
    <message>
        <source>The document &quot;%1&quot; changed while it was opened.</source>
        <translation>Das Dokument „%1“ hat sich beim Öffnen verändert.</translation>
    </message>
    <message>
        <source>The document &quot;%1&quot; is not a text document.</source>
        <translation>Das Dokument „%1“ ist kein Textdokument.</translation>
    </message>
    <message>
        <source>The document &quot;%1&quot; was replaced on disk since it was opened. Overwrite it?</source>
        <translation>Das Dokument „%1“ wurde auf dem Datenträger ersetzt, seit es geöffnet wurde. Überschreiben?</translation>
    </message>
    <message>
        <source>The document &quot;%1&quot; has other names (hard links). Saving makes it a file of its own and the other names keep the old text. Save anyway?</source>
        <translation>Das Dokument „%1“ hat weitere Namen (harte Verknüpfungen). Beim Speichern wird es eine eigene Datei, und die anderen Namen behalten den alten Text. Trotzdem speichern?</translation>
    </message>
    <message>
        <source>The document &quot;%1&quot; was not saved: %2.</source>
        <translation>Das Dokument „%1“ wurde nicht gespeichert: %2.</translation>
    </message>
    <message>
        <source>it is now a link to another file</source>
        <translation>es ist jetzt eine Verknüpfung auf eine andere Datei</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>es ist keine reguläre Datei</translation>
    </message>
    <message>
        <source>it changed while it was saved</source>
        <translation>es hat sich beim Speichern verändert</translation>
    </message>
    <message>
        <source>The document &quot;%1&quot; could not be saved: %2.</source>
        <translation>Das Dokument „%1“ konnte nicht gespeichert werden: %2.</translation>
    </message>
</context>
<context>
    <name>ExceptionReporter</name>
    <message>
        <source>Raised in %1, line %2.</source>
        <translation>Ausgelöst in %1, Zeile %2.</translation>
    </message>
    <message>
        <source>Concerning %1.</source>
        <translation>Betrifft %1.</translation>
    </message>
</context>
<context>
    <name>ExclusionNotice</name>
    <message>
        <source>Not added to recent documents: inside the excluded folder %1</source>
        <translation>Nicht zu den zuletzt verwendeten Dokumenten hinzugefügt: im ausgeschlossenen Ordner %1</translation>
    </message>
</context>
<context>
    <name>HelpService</name>
    <message>
        <source>There is no help page for &quot;%1&quot;.</source>
        <translation>Zu „%1“ gibt es keine Hilfeseite.</translation>
    </message>
</context>
<context>
    <name>HistoryModule</name>
    <message>
        <source>The history module %1 was not found in %2. The application works without a document history.</source>
        <translation>Das Verlaufsmodul %1 wurde in %2 nicht gefunden. Die Anwendung arbeitet ohne Dokumentverlauf.</translation>
    </message>
    <message>
        <source>The history module was not found at %1. The application works without a document history.</source>
        <translation>Das Verlaufsmodul wurde unter %1 nicht gefunden. Die Anwendung arbeitet ohne Dokumentverlauf.</translation>
    </message>
    <message>
        <source>The history module %1 could not be loaded: %2. The application works without a document history.</source>
        <translation>Das Verlaufsmodul %1 konnte nicht geladen werden: %2. Die Anwendung arbeitet ohne Dokumentverlauf.</translation>
    </message>
    <message>
        <source>%1 is not a history module: it lacks the Initialize and CreatePlugin entry points. The application works without a document history.</source>
        <translation>%1 ist kein Verlaufsmodul: Die Einsprungpunkte Initialize und CreatePlugin fehlen. Die Anwendung arbeitet ohne Dokumentverlauf.</translation>
    </message>
    <message>
        <source>The history module %1 does not provide the plug-in &quot;%2&quot;. The application works without a document history.</source>
        <translation>Das Verlaufsmodul %1 stellt das Plug-in „%2“ nicht bereit. Die Anwendung arbeitet ohne Dokumentverlauf.</translation>
    </message>
    <message>
        <source>The history module %1 failed to start: %2. The application works without a document history.</source>
        <translation>Das Verlaufsmodul %1 konnte nicht gestartet werden: %2. Die Anwendung arbeitet ohne Dokumentverlauf.</translation>
    </message>
</context>
<context>
    <name>HostKit::HostPreferencesDialog</name>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>No plug-in offers preferences.</source>
        <translation>Kein Plug-in bietet Einstellungen an.</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>&amp;Übernehmen</translation>
    </message>
    <message>
        <source>Restore &amp;Defaults</source>
        <translation>&amp;Standardwerte wiederherstellen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
</context>
<context>
    <name>HostKit::RecentDocumentsMenu</name>
    <message>
        <source>No recent documents</source>
        <translation>Keine zuletzt verwendeten Dokumente</translation>
    </message>
    <message>
        <source>&amp;History Properties...</source>
        <translation>&amp;Verlaufseigenschaften …</translation>
    </message>
</context>
<context>
    <name>HostKit::TypedNumbers</name>
    <message>
        <source>Enter a number from %1 to %2.</source>
        <translation>Geben Sie eine Zahl von %1 bis %2 ein.</translation>
    </message>
</context>
<context>
    <name>HostServices::ModuleLoader</name>
    <message>
        <source>%1 cannot be opened: %2</source>
        <translation>%1 lässt sich nicht öffnen: %2</translation>
    </message>
    <message>
        <source>%1 is not a file</source>
        <translation>%1 ist keine Datei</translation>
    </message>
    <message>
        <source>%1 is not an ELF file</source>
        <translation>%1 ist keine ELF-Datei</translation>
    </message>
    <message>
        <source>%1 was built for another kind of system</source>
        <translation>%1 wurde für eine andere Art von System erstellt</translation>
    </message>
    <message>
        <source>%1 is not a shared library</source>
        <translation>%1 ist keine gemeinsam genutzte Bibliothek</translation>
    </message>
    <message>
        <source>%1 is damaged: the libraries it needs cannot be read</source>
        <translation>%1 ist beschädigt: Die benötigten Bibliotheken lassen sich nicht lesen</translation>
    </message>
    <message>
        <source>%1 was built for Qt %2, but this host runs Qt %3</source>
        <translation>%1 wurde für Qt %2 erstellt, diese Anwendung läuft aber mit Qt %3</translation>
    </message>
</context>
<context>
    <name>PathTrust</name>
    <message>
        <source>%1 belongs to another user</source>
        <translation>%1 gehört einem anderen Benutzer</translation>
    </message>
    <message>
        <source>%1 can be changed by other users</source>
        <translation>%1 kann von anderen Benutzern geändert werden</translation>
    </message>
    <message>
        <source>%1 cannot be examined (%2)</source>
        <translation>%1 kann nicht geprüft werden (%2)</translation>
    </message>
    <message>
        <source>%1 is not a folder</source>
        <translation>%1 ist kein Ordner</translation>
    </message>
    <message>
        <source>the folder %1 could not be created (%2)</source>
        <translation>der Ordner %1 konnte nicht angelegt werden (%2)</translation>
    </message>
</context>
<context>
    <name>PreferencesPages</name>
    <message>
        <source>History</source>
        <translation>Verlauf</translation>
    </message>
</context>
<context>
    <name>QShortcut</name>
    <message>
        <source>Ctrl</source>
        <translation>Strg</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Umschalt</translation>
    </message>
    <message>
        <source>Alt</source>
        <translation>Alt</translation>
    </message>
    <message>
        <source>Meta</source>
        <translation>Meta</translation>
    </message>
</context>
<context>
    <name>StateFile</name>
    <message>
        <source>it keeps at most 0 recent documents, which no setting allows; the default of %1 is used</source>
        <translation>sie behält höchstens 0 zuletzt verwendete Dokumente, was keine Einstellung erlaubt; der Standardwert %1 wird verwendet</translation>
    </message>
    <message>
        <source>it is not valid JSON (%1 at offset %2)</source>
        <translation>sie ist kein gültiges JSON (%1 an Position %2)</translation>
    </message>
    <message>
        <source>it is not a state file of this application</source>
        <translation>sie ist keine Zustandsdatei dieser Anwendung</translation>
    </message>
    <message>
        <source>it has format version %1, this application reads version %2</source>
        <translation>sie hat die Formatversion %1, diese Anwendung liest Version %2</translation>
    </message>
    <message>
        <source>it holds no values</source>
        <translation>sie enthält keine Werte</translation>
    </message>
    <message>
        <source>the value of &quot;%1&quot; is malformed</source>
        <translation>der Wert von „%1“ ist fehlerhaft</translation>
    </message>
    <message>
        <source>it cannot be examined (%1)</source>
        <translation>sie kann nicht geprüft werden (%1)</translation>
    </message>
    <message>
        <source>it is a link to %1, and %2</source>
        <translation>sie ist ein Verweis auf %1, und %2</translation>
    </message>
    <message>
        <source>it cannot be read (%1)</source>
        <translation>sie kann nicht gelesen werden (%1)</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>sie ist keine normale Datei</translation>
    </message>
    <message>
        <source>it is larger than %1 MB, far more than any saved state</source>
        <translation>sie ist größer als %1 MB, weit mehr als jeder gespeicherte Zustand</translation>
    </message>
    <message>
        <source>it grew while it was read</source>
        <translation>sie ist beim Lesen gewachsen</translation>
    </message>
    <message>
        <source>The saved application state in %1 was damaged: %2. The rest of it is used.</source>
        <translation>Der gespeicherte Anwendungszustand in %1 war beschädigt: %2. Der Rest wird verwendet.</translation>
    </message>
    <message>
        <source>The application state in %1 is not used, and nothing is saved in this session, because %2. Make the folder and the file belong to you and writable by you only (for example with chmod go-w), then start the application again.</source>
        <translation>Der Anwendungszustand in %1 wird nicht verwendet, und in dieser Sitzung wird nichts gespeichert, denn %2. Sorgen Sie dafür, dass Ordner und Datei Ihnen gehören und nur für Sie beschreibbar sind (zum Beispiel mit chmod go-w), und starten Sie die Anwendung dann erneut.</translation>
    </message>
    <message>
        <source>The saved application state in %1 could not be used: %2. It was kept as %3. The application starts with an empty history.</source>
        <translation>Der gespeicherte Anwendungszustand in %1 konnte nicht verwendet werden: %2. Er wurde als %3 aufbewahrt. Die Anwendung startet mit einem leeren Verlauf.</translation>
    </message>
    <message>
        <source>The application state is not saved: %1 holds an earlier state that could not be read or moved aside.</source>
        <translation>Der Anwendungszustand wird nicht gespeichert: %1 enthält einen früheren Zustand, der weder gelesen noch beiseitegelegt werden konnte.</translation>
    </message>
    <message>
        <source>The saved application state in %1 could not be used: %2. It could not be moved aside either, so it is left as it is and nothing will be saved in this session.</source>
        <translation>Der gespeicherte Anwendungszustand in %1 konnte nicht verwendet werden: %2. Er konnte auch nicht beiseitegelegt werden; er bleibt daher unverändert, und in dieser Sitzung wird nichts gespeichert.</translation>
    </message>
    <message>
        <source>The application state could not be saved to %1: %2.</source>
        <translation>Der Anwendungszustand konnte nicht in %1 gespeichert werden: %2.</translation>
    </message>
    <message>
        <source>The application state could not be saved to %1: %2. The state saved there before is kept.</source>
        <translation>Der Anwendungszustand konnte nicht in %1 gespeichert werden: %2. Der dort zuvor gespeicherte Zustand bleibt erhalten.</translation>
    </message>
    <message>
        <source>the folder %1 cannot be examined (%2)</source>
        <translation>der Ordner %1 kann nicht untersucht werden (%2)</translation>
    </message>
    <message>
        <source>it would be larger than %1 MB, more than a start reads</source>
        <translation>sie wäre größer als %1 MB, mehr als beim Start gelesen wird</translation>
    </message>
    <message>
        <source>The saved application state in %1 could not be used: %2. It was kept as %3, and the history shown now is saved in its place.</source>
        <translation>Der gespeicherte Anwendungszustand in %1 konnte nicht verwendet werden: %2. Er wurde als %3 aufbewahrt, und an seiner Stelle wird der jetzt angezeigte Verlauf gespeichert.</translation>
    </message>
</context>
<context>
    <name>StateLock</name>
    <message>
        <source>the lock file %1 could not be opened (%2)</source>
        <translation>die Sperrdatei %1 konnte nicht geöffnet werden (%2)</translation>
    </message>
    <message>
        <source>another instance of the application kept %1 locked</source>
        <translation>eine andere Instanz der Anwendung hielt %1 gesperrt</translation>
    </message>
    <message>
        <source>the lock file %1 could not be locked (%2)</source>
        <translation>die Sperrdatei %1 konnte nicht gesperrt werden (%2)</translation>
    </message>
</context>
</TS>
