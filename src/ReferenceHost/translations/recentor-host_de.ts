<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>HostOptions</name>
    <message>
        <source>Text editor hosting the Recentor module. Documents inside the excluded folder are never added to the recent documents.</source>
        <translation>Texteditor mit dem Recentor-Modul. Dokumente im ausgeschlossenen Ordner werden nie zu den zuletzt verwendeten Dokumenten hinzugefügt.</translation>
    </message>
    <message>
        <source>Load the module from &lt;path&gt;.</source>
        <translation>Das Modul aus &lt;Pfad&gt; laden.</translation>
    </message>
    <message>
        <source>Keep the application state in &lt;file&gt;.</source>
        <translation>Den Anwendungszustand in &lt;Datei&gt; speichern.</translation>
    </message>
    <message>
        <source>Never add documents inside &lt;folder&gt; to the recent documents (default: $RECENTOR_EXCLUDED_LOCATION, else the system&apos;s temporary folder, now %1).</source>
        <translation>Dokumente in &lt;Ordner&gt; nie zu den zuletzt verwendeten Dokumenten hinzufügen (Standard: $RECENTOR_EXCLUDED_LOCATION, sonst der temporäre Ordner des Systems, derzeit %1).</translation>
    </message>
    <message>
        <source>Write messages and document events to standard error instead of showing message boxes.</source>
        <translation>Meldungen und Dokumentereignisse auf die Standardfehlerausgabe schreiben, statt Meldungsfenster zu zeigen.</translation>
    </message>
    <message>
        <source>Quit once the documents are open.</source>
        <translation>Beenden, sobald die Dokumente geöffnet sind.</translation>
    </message>
    <message>
        <source>Open the File menu, save a screenshot to &lt;file&gt;, quit.</source>
        <translation>Das Menü „Datei“ öffnen, ein Bildschirmfoto in &lt;Datei&gt; speichern, beenden.</translation>
    </message>
    <message>
        <source>Text documents to open.</source>
        <translation>Zu öffnende Textdokumente.</translation>
    </message>
    <message>
        <source>What --screenshot shows: file-menu (the default) or history-properties (the module&apos;s dialog).</source>
        <translation>Was --screenshot zeigt: file-menu (Standard) oder history-properties (den Dialog des Moduls).</translation>
    </message>
    <message>
        <source>Unknown screenshot view: %1</source>
        <translation>Unbekannte Ansicht für das Bildschirmfoto: %1</translation>
    </message>
    <message>
        <source>path</source>
        <translation>Pfad</translation>
    </message>
    <message>
        <source>file</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>view</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>documents</source>
        <translation>Dokumente</translation>
    </message>
    <message>
        <source>[documents...]</source>
        <translation>[Dokumente …]</translation>
    </message>
</context>
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Usage: %1</source>
        <translation>Aufruf: %1</translation>
    </message>
    <message>
        <source>[options]</source>
        <translation>[Optionen]</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Optionen:</translation>
    </message>
    <message>
        <source>Arguments:</source>
        <translation>Argumente:</translation>
    </message>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>Zeigt die Hilfe zu den Befehlszeilenoptionen.</translation>
    </message>
    <message>
        <source>Displays help including Qt specific options.</source>
        <translation>Zeigt die Hilfe einschließlich der Qt-eigenen Optionen.</translation>
    </message>
    <message>
        <source>Displays version information.</source>
        <translation>Zeigt die Versionsangaben.</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>Unbekannte Option „%1“.</translation>
    </message>
    <message>
        <source>Unknown options: %1.</source>
        <translation>Unbekannte Optionen: %1.</translation>
    </message>
</context>
<context>
    <name>ReferenceHost::FileMenuController</name>
    <message>
        <source>Open Documents</source>
        <translation>Dokumente öffnen</translation>
    </message>
    <message>
        <source>Text documents (*);;All files (*)</source>
        <translation>Textdokumente (*);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Save Document As</source>
        <translation>Dokument speichern unter</translation>
    </message>
    <message numerus="yes">
        <source>%n document(s) have unsaved changes. Save them before quitting?</source>
        <translation>
            <numerusform>%n Dokument hat ungespeicherte Änderungen. Vor dem Beenden speichern?</numerusform>
            <numerusform>%n Dokumente haben ungespeicherte Änderungen. Vor dem Beenden speichern?</numerusform>
        </translation>
    </message>
    <message>
        <source>&quot;%1&quot; has unsaved changes. Save it before closing?</source>
        <translation>„%1“ hat ungespeicherte Änderungen. Vor dem Schließen speichern?</translation>
    </message>
</context>
<context>
    <name>ReferenceHost::MainWindow</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen …</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter …</translation>
    </message>
    <message>
        <source>No recent documents</source>
        <translation>Keine zuletzt verwendeten Dokumente</translation>
    </message>
    <message>
        <source>&amp;History Properties...</source>
        <translation>&amp;Verlaufseigenschaften …</translation>
    </message>
    <message>
        <source>Pr&amp;eferences...</source>
        <translation>&amp;Einstellungen …</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;History Help</source>
        <translation>Hilfe zum &amp;Verlauf</translation>
    </message>
    <message>
        <source>Recentor Reference Host</source>
        <translation>Recentor-Referenzanwendung</translation>
    </message>
    <message>
        <source>%1[*] — %2</source>
        <translation>%1[*] — %2</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
</context>
<context>
    <name>ReferenceHost::ScreenshotRunner</name>
    <message>
        <source>The History Properties dialog did not open.</source>
        <translation>Der Dialog „Verlaufseigenschaften“ wurde nicht geöffnet.</translation>
    </message>
    <message>
        <source>The screenshot could not be written to %1.</source>
        <translation>Das Bildschirmfoto konnte nicht nach %1 geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>TextDocumentDispatcher</name>
    <message>
        <source>There is no window to show documents in.</source>
        <translation>Es gibt kein Fenster, in dem Dokumente angezeigt werden können.</translation>
    </message>
    <message>
        <source>There is no document to save.</source>
        <translation>Es gibt kein Dokument zum Speichern.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is open in another tab; close it first.</source>
        <translation>„%1“ ist in einem anderen Tab geöffnet; schließen Sie ihn zuerst.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is open read-only: %2, and saving it would change it.</source>
        <translation>„%1“ ist schreibgeschützt geöffnet: %2, und Speichern würde es verändern.</translation>
    </message>
</context>
</TS>
