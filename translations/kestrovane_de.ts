<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>AboutBox</name>
    <message>
        <source>By: Tarnwick</source>
        <translation>Von: Tarnwick</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Version: %1 </source>
        <translation>Version: %1 </translation>
    </message>
    <message>
        <source> If you have any suggestions or comments you can send them to me.  Also please send me any bugs you may find.  I can be reached at %1</source>
        <translation> Vorschläge und Anmerkungen sind willkommen, ebenso jeder Fehler, den ihr findet.  Ihr erreicht mich unter %1</translation>
    </message>
    <message>
        <source>Kestrovane is freeware. You may copy it and give it away, but you may not sell it.</source>
        <translation>Kestrovane ist Freeware. Ihr dürft es kopieren und weitergeben, aber nicht verkaufen.</translation>
    </message>
</context>
<context>
    <name>BasicWindow</name>
    <message>
        <source>Num Dice</source>
        <translation>Würfel</translation>
    </message>
    <message>
        <source>Target Num</source>
        <translation>Mindestwurf</translation>
    </message>
    <message>
        <source>Num of Successes</source>
        <translation>Erfolge</translation>
    </message>
    <message>
        <source>Roll</source>
        <translation>Würfeln</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menü</translation>
    </message>
    <message>
        <source>Dice rolls</source>
        <translation>Gewürfelte Würfel</translation>
    </message>
    <message>
        <source>Basic Shadowrun Rolls</source>
        <translation>Einfache Shadowrun-Würfe</translation>
    </message>
</context>
<context>
    <name>CharacterJson</name>
    <message>
        <source>%1: &quot;%2&quot; must be a text.</source>
        <translation>%1: „%2“ muss ein Text sein.</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; must be a whole number from %3 to %4.</source>
        <translation>%1: „%2“ muss eine ganze Zahl von %3 bis %4 sein.</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; must be true or false.</source>
        <translation>%1: „%2“ muss true oder false sein.</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; must be a list.</source>
        <translation>%1: „%2“ muss eine Liste sein.</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; has more than %3 entries.</source>
        <translation>%1: „%2“ hat mehr als %3 Einträge.</translation>
    </message>
    <message>
        <source>%1 must be an object.</source>
        <translation>%1 muss ein Objekt sein.</translation>
    </message>
    <message>
        <source>%1, modifier %2</source>
        <translation>%1, Modifikator %2</translation>
    </message>
    <message>
        <source>The file is larger than %1 KiB.</source>
        <translation>Die Datei ist größer als %1 KiB.</translation>
    </message>
    <message>
        <source>The file is not valid JSON at byte %1: %2.</source>
        <translation>Die Datei ist bei Byte %1 kein gültiges JSON: %2.</translation>
    </message>
    <message>
        <source>The character</source>
        <translation>Der Charakter</translation>
    </message>
    <message>
        <source>The file is not a Kestrovane character.</source>
        <translation>Die Datei ist kein Kestrovane-Charakter.</translation>
    </message>
    <message>
        <source>The file was written by a newer version of this program.</source>
        <translation>Die Datei wurde von einer neueren Version dieses Programms geschrieben.</translation>
    </message>
    <message>
        <source>Test %1</source>
        <translation>Probe %1</translation>
    </message>
    <message>
        <source>Pool %1</source>
        <translation>Pool %1</translation>
    </message>
    <message>
        <source>The character has no name.</source>
        <translation>Der Charakter hat keinen Namen.</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot;</source>
        <translation>%1: „%2“</translation>
    </message>
    <message>
        <source>The object at byte %1</source>
        <translation>Das Objekt bei Byte %1</translation>
    </message>
    <message>
        <source>%1 has &quot;%2&quot; twice.</source>
        <translation>%1 enthält „%2“ zweimal.</translation>
    </message>
    <message>
        <source>It is a folder, not a file.</source>
        <translation>Das ist ein Ordner, keine Datei.</translation>
    </message>
    <message>
        <source>It is a pipe, not a file.</source>
        <translation>Das ist eine Pipe, keine Datei.</translation>
    </message>
    <message>
        <source>It is a device, not a file.</source>
        <translation>Das ist ein Gerät, keine Datei.</translation>
    </message>
    <message>
        <source>It is a socket, not a file.</source>
        <translation>Das ist ein Socket, keine Datei.</translation>
    </message>
    <message>
        <source>It is not a regular file.</source>
        <translation>Das ist keine gewöhnliche Datei.</translation>
    </message>
    <message>
        <source>There is no such file.</source>
        <translation>Diese Datei gibt es nicht.</translation>
    </message>
    <message>
        <source>You may not read it.</source>
        <translation>Ihr dürft die Datei nicht lesen.</translation>
    </message>
    <message>
        <source>It could not be read: %1.</source>
        <translation>Die Datei konnte nicht gelesen werden: %1.</translation>
    </message>
    <message>
        <source>The file changed while it was read.</source>
        <translation>Die Datei hat sich beim Lesen geändert.</translation>
    </message>
    <message>
        <source>%1: &quot;version&quot; must be a whole number.</source>
        <translation>%1: „version“ muss eine ganze Zahl sein.</translation>
    </message>
    <message>
        <source>%1: the character has a test named &quot;%2&quot; already.</source>
        <translation>%1: Der Charakter hat schon eine Probe namens „%2“.</translation>
    </message>
    <message>
        <source>%1: the character has a pool named &quot;%2&quot; already.</source>
        <translation>%1: Der Charakter hat schon einen Pool namens „%2“.</translation>
    </message>
    <message>
        <source>%1: &quot;kind&quot; must be &quot;combat&quot;, &quot;karma&quot; or &quot;other&quot;.</source>
        <translation>%1: „kind“ muss „combat“, „karma“ oder „other“ sein.</translation>
    </message>
    <message>
        <source>%1: the character has a pool of this kind already.</source>
        <translation>%1: Der Charakter hat schon einen Pool dieser Art.</translation>
    </message>
    <message>
        <source>%1: &quot;spent&quot; must be a list of ids.</source>
        <translation>%1: „spent“ muss eine Liste von IDs sein.</translation>
    </message>
</context>
<context>
    <name>CharacterNames</name>
    <message>
        <source>The name</source>
        <translation>Der Name</translation>
    </message>
    <message>
        <source>%1 has a broken character in it (half of a UTF-16 pair).</source>
        <translation>%1 enthält ein kaputtes Zeichen (ein halbes UTF-16-Paar).</translation>
    </message>
    <message>
        <source>%1 has nothing visible in it.</source>
        <translation>%1 enthält nichts Sichtbares.</translation>
    </message>
    <message>
        <source>%1 had line breaks or tabs in it; they were made spaces.</source>
        <translation>%1 enthielt Zeilenumbrüche oder Tabulatoren; sie wurden zu Leerzeichen.</translation>
    </message>
    <message>
        <source>%1 had control characters in it; they were taken out.</source>
        <translation>%1 enthielt Steuerzeichen; sie wurden entfernt.</translation>
    </message>
    <message>
        <source>%1 had marks that turn the direction of text in it; they were taken out.</source>
        <translation>%1 enthielt Zeichen, die die Schreibrichtung umkehren; sie wurden entfernt.</translation>
    </message>
    <message>
        <source>%1 was longer than %2 characters; it was shortened.</source>
        <translation>%1 war länger als %2 Zeichen und wurde gekürzt.</translation>
    </message>
</context>
<context>
    <name>CharacterStore</name>
    <message>
        <source>Characters are not being kept: the disk is full.</source>
        <translation>Charaktere werden nicht gespeichert: Der Datenträger ist voll.</translation>
    </message>
    <message>
        <source>Characters are not being kept: %1 cannot be written.</source>
        <translation>Charaktere werden nicht gespeichert: %1 kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Characters are not being kept: their file could not be written.</source>
        <translation>Charaktere werden nicht gespeichert: Ihre Datei konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Details: %1</source>
        <translation>Einzelheiten: %1</translation>
    </message>
    <message>
        <source>The characters&apos; file was damaged: it was set aside as %1 and a new one begun.</source>
        <translation>Die Datei der Charaktere war beschädigt: Sie wurde als %1 beiseitegelegt und eine neue begonnen.</translation>
    </message>
    <message>
        <source>Characters are not being kept: %1 is a symbolic link.</source>
        <translation>Charaktere werden nicht gespeichert: %1 ist eine symbolische Verknüpfung.</translation>
    </message>
    <message>
        <source>Characters are not being kept: the folder %1 cannot be written.</source>
        <translation>Charaktere werden nicht gespeichert: In den Ordner %1 kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Characters are not being kept: %1 is not this program&apos;s file of characters and is left as it was.</source>
        <translation>Charaktere werden nicht gespeichert: %1 ist nicht die Charakterdatei dieses Programms und bleibt, wie sie ist.</translation>
    </message>
    <message>
        <source>Characters are not being kept: their file was written by a newer version of this program.</source>
        <translation>Charaktere werden nicht gespeichert: Ihre Datei wurde von einer neueren Version dieses Programms geschrieben.</translation>
    </message>
    <message>
        <source>Characters are not being kept: the disk could not be written.</source>
        <translation>Charaktere werden nicht gespeichert: Auf den Datenträger konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Characters cannot be read yet: another program is using their file.</source>
        <translation>Charaktere können noch nicht gelesen werden: Ein anderes Programm benutzt ihre Datei.</translation>
    </message>
    <message>
        <source>Characters are not being kept: the folder %1 cannot be made.</source>
        <translation>Charaktere werden nicht gespeichert: Der Ordner %1 kann nicht angelegt werden.</translation>
    </message>
    <message numerus="yes">
        <source>%n character(s) could not be read and were set aside.</source>
        <translation>
            <numerusform>%n Charakter konnte nicht gelesen werden und wurde beiseitegelegt.</numerusform>
            <numerusform>%n Charaktere konnten nicht gelesen werden und wurden beiseitegelegt.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n change(s) to the characters left waiting at the last end were kept.</source>
        <translation>
            <numerusform>%n beim letzten Beenden wartende Änderung an den Charakteren wurde gespeichert.</numerusform>
            <numerusform>%n beim letzten Beenden wartende Änderungen an den Charakteren wurden gespeichert.</numerusform>
        </translation>
    </message>
    <message>
        <source>The characters&apos; changes left waiting could not be read: they were set aside as %1.</source>
        <translation>Die wartenden Änderungen an den Charakteren konnten nicht gelesen werden: Sie wurden als %1 beiseitegelegt.</translation>
    </message>
    <message>
        <source>Changes to the characters are waiting: another program is using their file; they are kept as soon as it is free, or at the next start.</source>
        <translation>Änderungen an den Charakteren warten: Ein anderes Programm benutzt ihre Datei; sie werden gespeichert, sobald sie frei ist, oder beim nächsten Start.</translation>
    </message>
    <message>
        <source>Characters are not being kept: %1 is a folder, not their file, and is left as it was.</source>
        <translation>Charaktere werden nicht gespeichert: %1 ist ein Ordner, nicht ihre Datei, und bleibt, wie er ist.</translation>
    </message>
</context>
<context>
    <name>CharacterWindow</name>
    <message>
        <source>&amp;Character:</source>
        <translation>&amp;Charakter:</translation>
    </message>
    <message>
        <source>&amp;Import…</source>
        <translation>&amp;Importieren…</translation>
    </message>
    <message>
        <source>E&amp;xport…</source>
        <translation>E&amp;xportieren…</translation>
    </message>
    <message>
        <source>Tests</source>
        <translation>Proben</translation>
    </message>
    <message>
        <source>&amp;Add Test…</source>
        <translation>Probe &amp;hinzufügen…</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Probe</translation>
    </message>
    <message>
        <source>&amp;Dice:</source>
        <translation>W&amp;ürfel:</translation>
    </message>
    <message>
        <source>&amp;Base target:</source>
        <translation>&amp;Grundmindestwurf:</translation>
    </message>
    <message>
        <source>Add &amp;Modifier…</source>
        <translation>&amp;Modifikator hinzufügen…</translation>
    </message>
    <message>
        <source>Remove Modifier</source>
        <translation>Modifikator entfernen</translation>
    </message>
    <message>
        <source>Dice from &amp;pool:</source>
        <translation>Würfel aus &amp;Pool:</translation>
    </message>
    <message>
        <source>Target:</source>
        <translation>Mindestwurf:</translation>
    </message>
    <message>
        <source>&amp;Roll</source>
        <translation>&amp;Würfeln</translation>
    </message>
    <message>
        <source>Re-roll with &amp;Karma</source>
        <translation>Mit &amp;Karma nachwürfeln</translation>
    </message>
    <message>
        <source>Sheet</source>
        <translation>Bogen</translation>
    </message>
    <message>
        <source>&amp;Standing modifiers, on every test:</source>
        <translation>&amp;Ständige Modifikatoren, auf jede Probe:</translation>
    </message>
    <message>
        <source>Add Standin&amp;g…</source>
        <translation>Ständigen hin&amp;zufügen…</translation>
    </message>
    <message>
        <source>Remove Standing</source>
        <translation>Ständigen entfernen</translation>
    </message>
    <message>
        <source>P&amp;ools:</source>
        <translation>P&amp;ools:</translation>
    </message>
    <message>
        <source>Add Poo&amp;l…</source>
        <translation>Poo&amp;l hinzufügen…</translation>
    </message>
    <message>
        <source>New &amp;Turn</source>
        <translation>Neue &amp;Runde</translation>
    </message>
    <message>
        <source>R&amp;eaction:</source>
        <translation>R&amp;eaktion:</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Character</source>
        <translation>Charakter</translation>
    </message>
    <message>
        <source>Dice of the test</source>
        <translation>Würfel der Probe</translation>
    </message>
    <message>
        <source>Modifiers of the test</source>
        <translation>Modifikatoren der Probe</translation>
    </message>
    <message>
        <source>Standing modifiers</source>
        <translation>Ständige Modifikatoren</translation>
    </message>
    <message>
        <source>Pools</source>
        <translation>Pools</translation>
    </message>
    <message>
        <source>Pool to add dice from</source>
        <translation>Pool, aus dem Würfel kommen</translation>
    </message>
    <message numerus="yes">
        <source>%1 (%Ln left)</source>
        <translation>
            <numerusform>%1 (%Ln übrig)</numerusform>
            <numerusform>%1 (%Ln übrig)</numerusform>
        </translation>
    </message>
    <message>
        <source>Test: %1</source>
        <translation>Probe: %1</translation>
    </message>
    <message>
        <source>New Character</source>
        <translation>Neuer Charakter</translation>
    </message>
    <message>
        <source>Name of the character:</source>
        <translation>Name des Charakters:</translation>
    </message>
    <message>
        <source>Combat Pool</source>
        <translation>Kampfpool</translation>
    </message>
    <message>
        <source>Add Test</source>
        <translation>Probe hinzufügen</translation>
    </message>
    <message>
        <source>Name of the test:</source>
        <translation>Name der Probe:</translation>
    </message>
    <message>
        <source>Add Modifier</source>
        <translation>Modifikator hinzufügen</translation>
    </message>
    <message>
        <source>Reason for the modifier:</source>
        <translation>Grund des Modifikators:</translation>
    </message>
    <message>
        <source>Its value, with a sign (+2, -2):</source>
        <translation>Sein Wert, mit Vorzeichen (+2, -2):</translation>
    </message>
    <message>
        <source>Add Pool</source>
        <translation>Pool hinzufügen</translation>
    </message>
    <message>
        <source>Name of the pool:</source>
        <translation>Name des Pools:</translation>
    </message>
    <message>
        <source>Its size:</source>
        <translation>Seine Größe:</translation>
    </message>
    <message>
        <source>Does %1 refresh every turn?</source>
        <translation>Füllt sich %1 jede Runde wieder auf?</translation>
    </message>
    <message>
        <source>New turn: every pool that refreshes each turn is full again.</source>
        <translation>Neue Runde: Jeder Pool, der sich jede Runde auffüllt, ist wieder voll.</translation>
    </message>
    <message numerus="yes">
        <source>%Ln successes</source>
        <translation>
            <numerusform>%Ln Erfolg</numerusform>
            <numerusform>%Ln Erfolge</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: %Ln dice, every one a 1</source>
        <translation>
            <numerusform>%1: %Ln Würfel, jeder eine 1</numerusform>
            <numerusform>%1: %Ln Würfel, jeder eine 1</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message numerus="yes">
        <source>Re-roll for %Ln Karma: %1 more, %2 in all; %3 Karma left</source>
        <extracomment>&quot;Re-roll for 2 Karma: 1 more, 4 in all; 3 Karma left&quot;.</extracomment>
        <translation>
            <numerusform>Nachwurf für %Ln Karma: %1 mehr, %2 insgesamt; noch %3 Karma</numerusform>
            <numerusform>Nachwurf für %Ln Karma: %1 mehr, %2 insgesamt; noch %3 Karma</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 — acts in no pass</source>
        <extracomment>Initiative: &quot;23 - acts at 23, 13, 3&quot;.</extracomment>
        <translation>%1 — handelt in keinem Durchgang</translation>
    </message>
    <message>
        <source>%1 — acts at %2</source>
        <translation>%1 — handelt bei %2</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>Initiative %1</source>
        <translation>Initiative %1</translation>
    </message>
    <message>
        <source>Export the Character</source>
        <translation>Charakter exportieren</translation>
    </message>
    <message>
        <source>Characters (*.json)</source>
        <translation>Charaktere (*.json)</translation>
    </message>
    <message>
        <source>The character could not be written to %1: %2</source>
        <translation>Der Charakter konnte nicht nach %1 geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Import a Character</source>
        <translation>Charakter importieren</translation>
    </message>
    <message>
        <source>%1 was not imported: %2</source>
        <translation>%1 wurde nicht importiert: %2</translation>
    </message>
    <message>
        <source>Ne&amp;w Character…</source>
        <translation>Ne&amp;uer Charakter…</translation>
    </message>
    <message>
        <source>Remove Test</source>
        <translation>Probe ent&amp;fernen</translation>
    </message>
    <message>
        <source>Modi&amp;fiers of the test:</source>
        <translation>Mo&amp;difikatoren der Probe:</translation>
    </message>
    <message>
        <source>I&amp;nitiative dice:</source>
        <translation>I&amp;nitiativwürfel:</translation>
    </message>
    <message>
        <source>Roll Initiati&amp;ve</source>
        <translation>Initiati&amp;ve würfeln</translation>
    </message>
    <message>
        <source>Odds…</source>
        <translation>Chancen…</translation>
    </message>
    <message>
        <source>The odds of the test as it stands (Ctrl+O)</source>
        <translation>Die Chancen der Probe, wie sie steht (Strg+O)</translation>
    </message>
    <message>
        <source>There is no character to export.</source>
        <translation>Es gibt keinen Charakter zu exportieren.</translation>
    </message>
    <message>
        <source>Remove Pool</source>
        <translation>Pool entfernen</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Mindestwurf</translation>
    </message>
    <message>
        <source>Result of the test</source>
        <translation>Ergebnis der Probe</translation>
    </message>
    <message>
        <source>Initiative</source>
        <translation>Initiative</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>There is no character yet: make one with New Character, or import one.</source>
        <translation>Noch gibt es keinen Charakter: Legt mit „Neuer Charakter“ einen an oder importiert einen.</translation>
    </message>
    <message>
        <source>Target %1: %2</source>
        <extracomment>Heard as a modifier is ticked: the new target, then its sum.</extracomment>
        <translation>Mindestwurf %1: %2</translation>
    </message>
    <message>
        <source>Dice from the pool lowered to %1: that is what is left of %2.</source>
        <translation>Würfel aus dem Pool auf %1 gesenkt: So viel ist von %2 übrig.</translation>
    </message>
    <message>
        <source>Changes to the characters wait for the roll log, which another program is using: they are kept once the log has kept the last roll.</source>
        <translation>Änderungen an den Charakteren warten auf das Wurfprotokoll, das ein anderes Programm benutzt: Sie werden gespeichert, sobald das Protokoll den letzten Wurf gespeichert hat.</translation>
    </message>
    <message>
        <source>Karma Pool</source>
        <translation>Karmapool</translation>
    </message>
    <message>
        <source>%1 is made, with an empty Combat Pool and Karma Pool: set their sizes in Pools, and add tests.</source>
        <translation>%1 ist angelegt, mit leerem Kampfpool und Karmapool: Stellt ihre Größe unter „Pools“ ein und fügt Proben hinzu.</translation>
    </message>
    <message>
        <source>Does %1 pay for re-rolls with Karma?</source>
        <translation>Bezahlt %1 Nachwürfe mit Karma?</translation>
    </message>
    <message numerus="yes">
        <source>%1 cannot pay: this re-roll costs %Ln points; %2 left.</source>
        <translation>
            <numerusform>%1 reicht nicht: Dieser Nachwurf kostet %Ln Punkt, der Pool hat nur noch %2.</numerusform>
            <numerusform>%1 reicht nicht: Dieser Nachwurf kostet %Ln Punkte, der Pool hat nur noch %2.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 has no Karma Pool to pay for a re-roll.</source>
        <translation>%1 hat keinen Karmapool, um einen Nachwurf zu bezahlen.</translation>
    </message>
    <message>
        <source>%1 was exported to %2.</source>
        <translation>%1 wurde nach %2 exportiert.</translation>
    </message>
    <message>
        <source>%1 was imported.</source>
        <translation>%1 wurde importiert.</translation>
    </message>
    <message>
        <source>%1 is added to the tests, and shown.</source>
        <translation>%1 ist den Proben hinzugefügt und wird gezeigt.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Rolls dice for Shadowrun and other tabletop role-playing games. The main menu opens
the Basic window (six-sided dice against a target under the rule of six), the
Normal window (any mix of d2 to d100) and the Special window (opposed test, success
contest, open test, success test and initiative).

The toolkit&apos;s own options, such as -platform and -style, are accepted too.</source>
        <translation>Würfelt für Shadowrun und andere Pen-and-Paper-Rollenspiele. Das Hauptmenü öffnet
das Fenster für einfache Würfe (sechsseitige Würfel gegen einen Mindestwurf nach der
Regel der Sechs), das für normale Würfe (jede Mischung von W2 bis W100) und das für
spezielle Würfe (vergleichende Probe, Erfolgswettstreit, offene Probe, Erfolgsprobe
und Initiative).

Auch die Optionen des Toolkits, etwa -platform und -style, werden angenommen.</translation>
    </message>
    <message>
        <source>Shows this help and ends.</source>
        <translation>Zeigt diese Hilfe und endet.</translation>
    </message>
    <message>
        <source>Shows the version and ends.</source>
        <translation>Zeigt die Version und endet.</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Unerwartetes Argument &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Opens the roll log beside the main menu.</source>
        <translation>Öffnet das Wurfprotokoll neben dem Hauptmenü.</translation>
    </message>
    <message>
        <source>Opens the Character window beside the main menu.</source>
        <translation>Öffnet das Charakterfenster neben dem Hauptmenü.</translation>
    </message>
    <message>
        <source>The toolkit&apos;s plugin for Wayland is not installed: install the Debian package qt6-wayland (sudo apt install qt6-wayland), or start it under X11.</source>
        <translation>Das Wayland-Plugin des Toolkits ist nicht installiert: Installieren Sie das Debian-Paket qt6-wayland (sudo apt install qt6-wayland) oder starten Sie es unter X11.</translation>
    </message>
    <message>
        <source>The toolkit&apos;s platform plugin &quot;%1&quot; is not installed in %2.</source>
        <translation>Das Plattform-Plugin „%1“ des Toolkits ist nicht in %2 installiert.</translation>
    </message>
    <message>
        <source>Opens the Table window, which posts every press to the group&apos;s chat.</source>
        <translation>Öffnet das Fenster Spieltisch, das jeden Wurf in den Chat der Gruppe sendet.</translation>
    </message>
    <message>
        <source>No display answers at %1. Start it in a graphical session, or as &apos;xvfb-run -a %2&apos; (xvfb-run is in the Debian package xvfb, and needs xauth).</source>
        <translation>Unter %1 antwortet keine Anzeige. Starten Sie es in einer grafischen Sitzung oder als „xvfb-run -a %2“ (xvfb-run ist im Debian-Paket xvfb und braucht xauth).</translation>
    </message>
    <message>
        <source>No graphical session: neither DISPLAY nor WAYLAND_DISPLAY is set. Without one, start it as &apos;xvfb-run -a %1&apos; (xvfb-run is in the Debian package xvfb, and needs xauth).</source>
        <translation>Keine grafische Sitzung: Weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt. Ohne eine starten Sie es als „xvfb-run -a %1“ (xvfb-run ist im Debian-Paket xvfb und braucht xauth).</translation>
    </message>
    <message>
        <source>Opens the Statistics window: your luck and your dice&apos;s fairness.</source>
        <translation>Öffnet das Statistikfenster: Ihr Glück und wie fair Ihre Würfel sind.</translation>
    </message>
</context>
<context>
    <name>DiceNeededModel</name>
    <message numerus="yes">
        <source>%Ln dice</source>
        <translation>
            <numerusform>%Ln Würfel</numerusform>
            <numerusform>%Ln Würfel</numerusform>
        </translation>
    </message>
    <message>
        <source>none</source>
        <extracomment>No pool of dice reaches the chance.</extracomment>
        <translation>keiner reicht</translation>
    </message>
    <message numerus="yes">
        <source>%Ln successes</source>
        <translation>
            <numerusform>%Ln Erfolg</numerusform>
            <numerusform>%Ln Erfolge</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, %2 chance: %3</source>
        <extracomment>A cell of the dice needed read aloud: &quot;2 successes, 80.0% chance: 5 dice&quot;.</extracomment>
        <translation>%1, Chance %2: %3</translation>
    </message>
</context>
<context>
    <name>LogExport</name>
    <message>
        <source>The roll log could not be written to %1: %2</source>
        <translation>Das Wurfprotokoll konnte nicht nach %1 geschrieben werden: %2</translation>
    </message>
    <message>
        <source>The export was cancelled; no file was written.</source>
        <translation>Der Export wurde abgebrochen; es wurde keine Datei geschrieben.</translation>
    </message>
    <message numerus="yes">
        <source>%Ln presses written to %1.</source>
        <translation>
            <numerusform>%Ln Wurf nach %1 geschrieben.</numerusform>
            <numerusform>%Ln Würfe nach %1 geschrieben.</numerusform>
        </translation>
    </message>
    <message>
        <source>The roll log could not be written to %1: the disk is full.</source>
        <translation>Das Wurfprotokoll konnte nicht nach %1 geschrieben werden: Der Datenträger ist voll.</translation>
    </message>
</context>
<context>
    <name>LogFile</name>
    <message>
        <source>%1 was written by a newer version of this program and is left as it was.</source>
        <translation>%1 wurde von einer neueren Version dieses Programms geschrieben und bleibt, wie es ist.</translation>
    </message>
    <message>
        <source>%1 is not a roll log and is left as it was.</source>
        <translation>%1 ist kein Wurfprotokoll und bleibt, wie es ist.</translation>
    </message>
    <message>
        <source>Presses are not being kept: the folder %1 cannot be made.</source>
        <translation>Würfe werden nicht protokolliert: Der Ordner %1 kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Presses are not being kept: the folder %1 cannot be written.</source>
        <translation>Würfe werden nicht protokolliert: In den Ordner %1 kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Presses are not being kept: the file %1 is read-only.</source>
        <translation>Würfe werden nicht protokolliert: Die Datei %1 ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>Presses are not being kept: the disk is full.</source>
        <translation>Würfe werden nicht protokolliert: Der Datenträger ist voll.</translation>
    </message>
    <message>
        <source>Presses are not being kept: another program is using the roll log.</source>
        <translation>Würfe werden nicht protokolliert: Ein anderes Programm benutzt das Wurfprotokoll.</translation>
    </message>
    <message>
        <source>Presses are not being kept: the disk could not be written.</source>
        <translation>Würfe werden nicht protokolliert: Auf den Datenträger konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Presses are not being kept: the roll log could not be written.</source>
        <translation>Würfe werden nicht protokolliert: Das Wurfprotokoll konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Details: %1</source>
        <translation>Einzelheiten: %1</translation>
    </message>
    <message>
        <source>The roll log was damaged: it was set aside as %1 and a new log begun.</source>
        <translation>Das Wurfprotokoll war beschädigt: Es wurde als %1 beiseitegelegt und ein neues Protokoll begonnen.</translation>
    </message>
    <message>
        <source>Presses are not being kept: %1 is a symbolic link, and the log is kept only in a file of its own.</source>
        <translation>Würfe werden nicht protokolliert: %1 ist eine symbolische Verknüpfung, und das Protokoll wird nur in einer eigenen Datei geführt.</translation>
    </message>
    <message>
        <source>Presses are not being kept: %1</source>
        <translation>Würfe werden nicht protokolliert: %1</translation>
    </message>
    <message>
        <source>The roll log&apos;s journal could not be read: it was set aside as %1, with the presses it held.</source>
        <translation>Das Journal des Wurfprotokolls war nicht lesbar: Es wurde mit den Würfen darin als %1 beiseitegelegt.</translation>
    </message>
    <message>
        <source>Presses are not being kept: %1 was written by a newer version of this program and is left as it was.</source>
        <translation>Würfe werden nicht protokolliert: %1 wurde von einer neueren Version dieses Programms geschrieben und bleibt, wie es ist.</translation>
    </message>
    <message>
        <source>Presses are not being kept: another program held the roll log as this program ended.</source>
        <translation>Würfe werden nicht protokolliert: Ein anderes Programm hielt das Wurfprotokoll, als dieses Programm endete.</translation>
    </message>
    <message numerus="yes">
        <source>%n presses not yet posted to the table were dropped to keep the roll log within its size limit.</source>
        <translation>
            <numerusform>%n Wurf, noch nicht an den Tisch gesendet, wurde gelöscht, damit das Wurfprotokoll in seiner Größengrenze bleibt.</numerusform>
            <numerusform>%n Würfe, noch nicht an den Tisch gesendet, wurden gelöscht, damit das Wurfprotokoll in seiner Größengrenze bleibt.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is a folder, not a roll log, and is left as it was.</source>
        <translation>%1 ist ein Ordner, kein Wurfprotokoll, und bleibt, wie er ist.</translation>
    </message>
    <message>
        <source>The presses left waiting at the last end could not be read: they were set aside as %1.</source>
        <translation>Die beim letzten Beenden wartenden Würfe konnten nicht gelesen werden: Sie wurden als %1 beiseitegelegt.</translation>
    </message>
    <message numerus="yes">
        <source>%n press(es) from the last session were written to the log.</source>
        <translation>
            <numerusform>%n Wurf aus der letzten Sitzung wurde ins Protokoll geschrieben.</numerusform>
            <numerusform>%n Würfe aus der letzten Sitzung wurden ins Protokoll geschrieben.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The Clear Log asked for in the last session deleted %n press(es).</source>
        <translation>
            <numerusform>Das in der letzten Sitzung verlangte Leeren des Protokolls hat %n Wurf gelöscht.</numerusform>
            <numerusform>Das in der letzten Sitzung verlangte Leeren des Protokolls hat %n Würfe gelöscht.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LogReader</name>
    <message>
        <source>This press could not be read.</source>
        <translation>Dieser Wurf konnte nicht gelesen werden.</translation>
    </message>
</context>
<context>
    <name>MenuWindow</name>
    <message>
        <source>&amp;Basic Shadowrun Dice Rolls</source>
        <translation>&amp;Grundwürfe für Shadowrun</translation>
    </message>
    <message>
        <source>This includes the basic X number 6 sided dice verses a target number.  The program will roll the dice using the rule of 6 and determin how many succsess you have.</source>
        <translation>Eine Anzahl sechsseitiger Würfel gegen einen Mindestwurf. Das Programm würfelt nach der Regel der Sechs und zählt eure Erfolge.</translation>
    </message>
    <message>
        <source>&amp;Special Shadowrun Dice Rolls</source>
        <translation>&amp;Spezielle Shadowrun-Würfe</translation>
    </message>
    <message>
        <source>This includes some more advanced rolls for such things as role contests, opposed rolls etc...</source>
        <translation>Fortgeschrittene Würfe wie Erfolgswettstreit, vergleichende Proben usw.</translation>
    </message>
    <message>
        <source>&amp;Normal Dice Rolls</source>
        <translation>&amp;Normale Würfe</translation>
    </message>
    <message>
        <source>This has an assortment of rolls that are usable for many games.</source>
        <translation>Eine Auswahl von Würfen für viele Spiele.</translation>
    </message>
    <message>
        <source>By: Tarnwick</source>
        <translation>Von: Tarnwick</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>B&amp;eenden</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>B&amp;eenden</translation>
    </message>
    <message>
        <source>&amp;Clear Form</source>
        <translation>&amp;Formular leeren</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Info</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Kestrovane is freeware: share it freely, but never sell it. Write to %1</source>
        <translation>Kestrovane ist Freeware: gebt es frei weiter, aber verkauft es nie. Schreibt an %1</translation>
    </message>
</context>
<context>
    <name>ModifierModel</name>
    <message>
        <source>−%1</source>
        <extracomment>A modifier with its sign: &quot;+2&quot;, &quot;−2&quot; (written with a minus sign).</extracomment>
        <translation>−%1</translation>
    </message>
    <message>
        <source>+%1</source>
        <translation>+%1</translation>
    </message>
    <message>
        <source>There is no test to add a modifier to.</source>
        <translation>Es gibt keine Probe, der ein Modifikator hinzugefügt werden kann.</translation>
    </message>
    <message numerus="yes">
        <source>A list holds at most %n modifiers.</source>
        <translation>
            <numerusform>Eine Liste fasst höchstens %n Modifikator.</numerusform>
            <numerusform>Eine Liste fasst höchstens %n Modifikatoren.</numerusform>
        </translation>
    </message>
    <message>
        <source>A modifier is from %1 to %2.</source>
        <translation>Ein Modifikator liegt zwischen %1 und %2.</translation>
    </message>
    <message>
        <source>Modifier</source>
        <translation>Modifikator</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>%1, counts</source>
        <extracomment>A modifier&apos;s cell as a screen reader reads it: &quot;Smartlink, counts&quot;.</extracomment>
        <translation>%1, zählt</translation>
    </message>
    <message>
        <source>%1, does not count</source>
        <translation>%1, zählt nicht</translation>
    </message>
</context>
<context>
    <name>NormalWindow</name>
    <message>
        <source>Sides</source>
        <translation>Seiten</translation>
    </message>
    <message>
        <source>Num Dice</source>
        <translation>Würfel</translation>
    </message>
    <message>
        <source>Highest</source>
        <translation>Max.</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Summe</translation>
    </message>
    <message>
        <source>Dice Roll List</source>
        <translation>Würfe</translation>
    </message>
    <message>
        <source>Num Dice of 2-sided dice</source>
        <translation>Anzahl der W2</translation>
    </message>
    <message>
        <source>Highest of 2-sided dice</source>
        <translation>Höchster W2</translation>
    </message>
    <message>
        <source>Total of 2-sided dice</source>
        <translation>Summe der W2</translation>
    </message>
    <message>
        <source>Num Dice of 4-sided dice</source>
        <translation>Anzahl der W4</translation>
    </message>
    <message>
        <source>Highest of 4-sided dice</source>
        <translation>Höchster W4</translation>
    </message>
    <message>
        <source>Total of 4-sided dice</source>
        <translation>Summe der W4</translation>
    </message>
    <message>
        <source>Num Dice of 6-sided dice</source>
        <translation>Anzahl der W6</translation>
    </message>
    <message>
        <source>Highest of 6-sided dice</source>
        <translation>Höchster W6</translation>
    </message>
    <message>
        <source>Total of 6-sided dice</source>
        <translation>Summe der W6</translation>
    </message>
    <message>
        <source>Num Dice of 8-sided dice</source>
        <translation>Anzahl der W8</translation>
    </message>
    <message>
        <source>Highest of 8-sided dice</source>
        <translation>Höchster W8</translation>
    </message>
    <message>
        <source>Total of 8-sided dice</source>
        <translation>Summe der W8</translation>
    </message>
    <message>
        <source>Num Dice of 10-sided dice</source>
        <translation>Anzahl der W10</translation>
    </message>
    <message>
        <source>Highest of 10-sided dice</source>
        <translation>Höchster W10</translation>
    </message>
    <message>
        <source>Total of 10-sided dice</source>
        <translation>Summe der W10</translation>
    </message>
    <message>
        <source>Num Dice of 12-sided dice</source>
        <translation>Anzahl der W12</translation>
    </message>
    <message>
        <source>Highest of 12-sided dice</source>
        <translation>Höchster W12</translation>
    </message>
    <message>
        <source>Total of 12-sided dice</source>
        <translation>Summe der W12</translation>
    </message>
    <message>
        <source>Num Dice of 20-sided dice</source>
        <translation>Anzahl der W20</translation>
    </message>
    <message>
        <source>Highest of 20-sided dice</source>
        <translation>Höchster W20</translation>
    </message>
    <message>
        <source>Total of 20-sided dice</source>
        <translation>Summe der W20</translation>
    </message>
    <message>
        <source>Num Dice of 100-sided dice</source>
        <translation>Anzahl der W100</translation>
    </message>
    <message>
        <source>Highest of 100-sided dice</source>
        <translation>Höchster W100</translation>
    </message>
    <message>
        <source>Total of 100-sided dice</source>
        <translation>Summe der W100</translation>
    </message>
    <message>
        <source>Dice rolls of 2-sided dice</source>
        <translation>Würfe der W2</translation>
    </message>
    <message>
        <source>Dice rolls of 4-sided dice</source>
        <translation>Würfe der W4</translation>
    </message>
    <message>
        <source>Dice rolls of 6-sided dice</source>
        <translation>Würfe der W6</translation>
    </message>
    <message>
        <source>Dice rolls of 8-sided dice</source>
        <translation>Würfe der W8</translation>
    </message>
    <message>
        <source>Dice rolls of 10-sided dice</source>
        <translation>Würfe der W10</translation>
    </message>
    <message>
        <source>Dice rolls of 12-sided dice</source>
        <translation>Würfe der W12</translation>
    </message>
    <message>
        <source>Dice rolls of 20-sided dice</source>
        <translation>Würfe der W20</translation>
    </message>
    <message>
        <source>Dice rolls of 100-sided dice</source>
        <translation>Würfe der W100</translation>
    </message>
    <message>
        <source>Overall</source>
        <translation>Gesamt</translation>
    </message>
    <message>
        <source>Highest overall</source>
        <translation>Höchster insgesamt</translation>
    </message>
    <message>
        <source>Total overall</source>
        <translation>Summe insgesamt</translation>
    </message>
    <message>
        <source>Roll</source>
        <translation>Würfeln</translation>
    </message>
    <message>
        <source>Reroll Maximum Rolls</source>
        <translation>Höchstwerte nachwürfeln</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menü</translation>
    </message>
    <message>
        <source>Normal Dice Rolls</source>
        <translation>Normale Würfe</translation>
    </message>
    <message>
        <source>Overall total %1, highest %2</source>
        <translation>Summe insgesamt %1, höchster %2</translation>
    </message>
</context>
<context>
    <name>OddsModel</name>
    <message>
        <source>Exactly</source>
        <translation>Genau</translation>
    </message>
    <message>
        <source>At least</source>
        <translation>Mindestens</translation>
    </message>
    <message>
        <source>Difference</source>
        <translation>Differenz</translation>
    </message>
    <message>
        <source>Highest die</source>
        <translation>Höchster Würfel</translation>
    </message>
    <message>
        <source>Sum</source>
        <translation>Summe</translation>
    </message>
    <message>
        <source>Successes</source>
        <translation>Erfolge</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>&lt; %1</source>
        <translation>&lt; %1</translation>
    </message>
    <message>
        <source>&gt; %1</source>
        <translation>&gt; %1</translation>
    </message>
    <message>
        <source>+%1</source>
        <extracomment>A difference of successes, with its sign: &quot;+2&quot;, &quot;0&quot;, &quot;-1&quot;.</extracomment>
        <translation>+%1</translation>
    </message>
    <message numerus="yes">
        <source>%Ln successes</source>
        <translation>
            <numerusform>%Ln Erfolg</numerusform>
            <numerusform>%Ln Erfolge</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, exactly: %2</source>
        <extracomment>A cell of the odds read aloud: &quot;2 successes, exactly: 23.4%&quot;.</extracomment>
        <translation>%1, genau: %2</translation>
    </message>
    <message>
        <source>%1, at least: %2</source>
        <extracomment>A cell of the odds read aloud: &quot;2 successes, at least: 45.1%&quot;.</extracomment>
        <translation>%1, mindestens: %2</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <extracomment>A value with what it is: &quot;Difference +1&quot;, &quot;Highest die 7&quot;, &quot;Sum 12&quot;.</extracomment>
        <translation>%1 %2</translation>
    </message>
</context>
<context>
    <name>OddsWindow</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Odds: %1</source>
        <translation>Chancen: %1</translation>
    </message>
    <message>
        <source>Figures of the odds</source>
        <translation>Zahlen der Chancen</translation>
    </message>
    <message>
        <source>Chart of the odds</source>
        <translation>Diagramm der Chancen</translation>
    </message>
    <message>
        <source>The entries roll nothing as they stand.</source>
        <translation>Mit diesen Eingaben wird nichts gewürfelt.</translation>
    </message>
    <message>
        <source>Opposed test: attribute 1 is %1, attribute 2 is %2.</source>
        <translation>Vergleichende Probe: Attribut 1 ist %1, Attribut 2 ist %2.</translation>
    </message>
    <message>
        <source>Success contest: attributes %1 and %2, targets %3 and %4.</source>
        <translation>Erfolgswettstreit: Attribute %1 und %2, Mindestwürfe %3 und %4.</translation>
    </message>
    <message>
        <source>Character 1 wins: %1. Tie: %2. Character 2 wins: %3. Mean difference: %4.</source>
        <translation>Charakter 1 gewinnt: %1. Gleichstand: %2. Charakter 2 gewinnt: %3. Mittlere Differenz: %4.</translation>
    </message>
    <message>
        <source>The chance of each highest die, and of that or higher.</source>
        <translation>Die Chance jedes höchsten Würfels, und die, ihn oder mehr zu erreichen.</translation>
    </message>
    <message>
        <source>Mean sum: %1.</source>
        <translation>Mittlere Summe: %1.</translation>
    </message>
    <message>
        <source>Expected successes: %1. Every die a 1: %2.</source>
        <translation>Erwartete Erfolge: %1. Jeder Würfel eine 1: %2.</translation>
    </message>
    <message>
        <source>No chart: the entries roll nothing as they stand.</source>
        <translation>Kein Diagramm: Mit diesen Eingaben wird nichts gewürfelt.</translation>
    </message>
    <message>
        <source>Exactly</source>
        <translation>Genau</translation>
    </message>
    <message>
        <source>At least</source>
        <translation>Mindestens</translation>
    </message>
    <message>
        <source>Bars: the chance of exactly each value from %1 to %2; line: the chance of at least it. The most likely is %3, at %4.</source>
        <translation>Balken: die Chance, genau jeden Wert von %1 bis %2 zu würfeln; Linie: die Chance auf mindestens ihn. Am wahrscheinlichsten ist %3, mit %4.</translation>
    </message>
    <message>
        <source>Dice &amp;needed for at least so many successes:</source>
        <translation>&amp;Nötige Würfel für mindestens so viele Erfolge:</translation>
    </message>
    <message>
        <source>Dice needed</source>
        <translation>Nötige Würfel</translation>
    </message>
    <message numerus="yes">
        <source>Open test with %Ln dice.</source>
        <translation>
            <numerusform>Offene Probe mit %Ln Würfel.</numerusform>
            <numerusform>Offene Probe mit %Ln Würfeln.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Initiative with %Ln dice.</source>
        <translation>
            <numerusform>Initiative mit %Ln Würfel.</numerusform>
            <numerusform>Initiative mit %Ln Würfeln.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln dice against target %1.</source>
        <translation>
            <numerusform>%Ln Würfel gegen Mindestwurf %1.</numerusform>
            <numerusform>%Ln Würfel gegen Mindestwurf %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Exactly, %</source>
        <extracomment>The bars&apos; axis: the chance of exactly each value, in percent.</extracomment>
        <translation>Genau, %</translation>
    </message>
    <message>
        <source>At least, %</source>
        <extracomment>The line&apos;s axis: the chance of at least each value, in percent.</extracomment>
        <translation>Mindestens, %</translation>
    </message>
    <message>
        <source>The chart shows %1 to %2; the table has every value from %3 to %4.</source>
        <translation>Das Diagramm zeigt %1 bis %2; die Tabelle hat jeden Wert von %3 bis %4.</translation>
    </message>
    <message>
        <source>Open test with no dice: the count is below 0.</source>
        <translation>Offene Probe ohne Würfel: Die Anzahl ist kleiner als 0.</translation>
    </message>
    <message>
        <source>Initiative with no dice: the count is below 0.</source>
        <translation>Initiative ohne Würfel: Die Anzahl ist kleiner als 0.</translation>
    </message>
    <message>
        <source>No dice against target %1: the count is below 0.</source>
        <translation>Keine Würfel gegen Mindestwurf %1: Die Anzahl ist kleiner als 0.</translation>
    </message>
</context>
<context>
    <name>PoolModel</name>
    <message>
        <source>There is a pool named %1 already.</source>
        <translation>Es gibt schon einen Pool namens %1.</translation>
    </message>
    <message>
        <source>There is no character to add a pool to.</source>
        <translation>Es gibt keinen Charakter, dem ein Pool hinzugefügt werden kann.</translation>
    </message>
    <message numerus="yes">
        <source>A character has at most %n pools.</source>
        <translation>
            <numerusform>Ein Charakter hat höchstens %n Pool.</numerusform>
            <numerusform>Ein Charakter hat höchstens %n Pools.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>A pool holds from 0 to %n dice.</source>
        <translation>
            <numerusform>Ein Pool fasst 0 bis %n Würfel.</numerusform>
            <numerusform>Ein Pool fasst 0 bis %n Würfel.</numerusform>
        </translation>
    </message>
    <message>
        <source>Pays for re-rolls with Karma.</source>
        <translation>Bezahlt Nachwürfe mit Karma.</translation>
    </message>
    <message>
        <source>Every turn</source>
        <translation>Jede Runde</translation>
    </message>
    <message>
        <source>By hand</source>
        <translation>Von Hand</translation>
    </message>
    <message>
        <source>What is left of %1 was lowered to %2, its new size.</source>
        <translation>Was von %1 übrig ist, wurde auf %2 gesenkt, seine neue Größe.</translation>
    </message>
    <message numerus="yes">
        <source>%1 holds %Ln dice: what is left is from 0 to %2.</source>
        <translation>
            <numerusform>%1 fasst %Ln Würfel: Übrig sind 0 bis %2.</numerusform>
            <numerusform>%1 fasst %Ln Würfel: Übrig sind 0 bis %2.</numerusform>
        </translation>
    </message>
    <message>
        <source>Pool</source>
        <translation>Pool</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Übrig</translation>
    </message>
    <message>
        <source>Refreshed</source>
        <translation>Aufgefüllt</translation>
    </message>
</context>
<context>
    <name>PostAddress</name>
    <message>
        <source>That is not a web address: it begins with https:// and names a server.</source>
        <translation>Das ist keine Webadresse: Sie beginnt mit https:// und nennt einen Server.</translation>
    </message>
    <message>
        <source>The address carries a name or password before the server; give the address without it.</source>
        <translation>Die Adresse trägt vor dem Server einen Namen oder ein Passwort; geben Sie sie ohne an.</translation>
    </message>
    <message>
        <source>Only https:// addresses are posted to, so that nothing leaves this computer unencrypted; http:// is for this computer alone.</source>
        <translation>Gesendet wird nur an https://-Adressen, damit nichts diesen Computer unverschlüsselt verlässt; http:// gilt nur für diesen Computer selbst.</translation>
    </message>
</context>
<context>
    <name>PressText</name>
    <message>
        <source>Basic Shadowrun Rolls</source>
        <translation>Einfache Shadowrun-Würfe</translation>
    </message>
    <message>
        <source>Normal Dice Rolls</source>
        <translation>Normale Würfe</translation>
    </message>
    <message>
        <source>Special Shadowrun Rolls</source>
        <translation>Spezielle Shadowrun-Würfe</translation>
    </message>
    <message>
        <source>Opposed Test</source>
        <translation>Vergl. Probe</translation>
    </message>
    <message>
        <source>Success Contest</source>
        <translation>Wettstreit</translation>
    </message>
    <message>
        <source>Open Test</source>
        <translation>Offene Probe</translation>
    </message>
    <message>
        <source>Success Test</source>
        <translation>Erfolgsprobe</translation>
    </message>
    <message>
        <source>Initiative</source>
        <translation>Initiative</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>%1, maximums rolled again</source>
        <translation>%1, Höchstwerte nachgewürfelt</translation>
    </message>
    <message>
        <source>Attribute 1: %1, attribute 2: %2</source>
        <translation>Attribut 1: %1, Attribut 2: %2</translation>
    </message>
    <message>
        <source>Attribute 1: %1, attribute 2: %2, target 1: %3, target 2: %4</source>
        <translation>Attribut 1: %1, Attribut 2: %2, Mindestwurf 1: %3, Mindestwurf 2: %4</translation>
    </message>
    <message numerus="yes">
        <source>%Ln dice, target %1</source>
        <translation>
            <numerusform>%Ln Würfel, Mindestwurf %1</numerusform>
            <numerusform>%Ln Würfel, Mindestwurf %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln dice</source>
        <translation>
            <numerusform>%Ln Würfel</numerusform>
            <numerusform>%Ln Würfel</numerusform>
        </translation>
    </message>
    <message>
        <source>Overall total %1, highest %2</source>
        <translation>Gesamtsumme %1, höchster Wurf %2</translation>
    </message>
    <message numerus="yes">
        <source>A tie at %Ln successes each</source>
        <translation>
            <numerusform>Gleichstand mit je %Ln Erfolg</numerusform>
            <numerusform>Gleichstand mit je %Ln Erfolgen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Character %1 wins with %Ln successes, %2 more</source>
        <translation>
            <numerusform>Charakter %1 gewinnt mit %Ln Erfolg, %2 mehr</numerusform>
            <numerusform>Charakter %1 gewinnt mit %Ln Erfolgen, %2 mehr</numerusform>
        </translation>
    </message>
    <message>
        <source>Highest die %1</source>
        <translation>Höchster Würfel %1</translation>
    </message>
    <message>
        <source>Total %1</source>
        <translation>Summe %1</translation>
    </message>
    <message numerus="yes">
        <source>%Ln successes</source>
        <translation>
            <numerusform>%Ln Erfolg</numerusform>
            <numerusform>%Ln Erfolge</numerusform>
        </translation>
    </message>
    <message>
        <source>Re-roll: %1</source>
        <translation>Nachwurf: %1</translation>
    </message>
    <message>
        <source>%1 (every one a 1)</source>
        <translation>%1 (jeder eine 1)</translation>
    </message>
    <message>
        <source>Dice</source>
        <translation>Würfel</translation>
    </message>
    <message>
        <source>Character 1</source>
        <translation>Charakter 1</translation>
    </message>
    <message>
        <source>Character 2</source>
        <translation>Charakter 2</translation>
    </message>
    <message>
        <source>Character</source>
        <translation>Charakter</translation>
    </message>
    <message numerus="yes">
        <source>Reaction %1, %Ln dice</source>
        <translation>
            <numerusform>Reaktion %1, %Ln Würfel</numerusform>
            <numerusform>Reaktion %1, %Ln Würfel</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 for %Ln Karma</source>
        <translation>
            <numerusform>%1 für %Ln Karma</numerusform>
            <numerusform>%1 für %Ln Karma</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 — acts in no pass</source>
        <extracomment>Initiative: &quot;23 — acts at 23, 13, 3&quot;, as the Character window says it.</extracomment>
        <translation>%1 — handelt in keinem Durchgang</translation>
    </message>
    <message>
        <source>%1 — acts at %2</source>
        <translation>%1 — handelt bei %2</translation>
    </message>
    <message numerus="yes">
        <source>%Ln more successes, %1 in all</source>
        <extracomment>A re-roll: &quot;4 more successes, 9 in all&quot;.</extracomment>
        <translation>
            <numerusform>%Ln Erfolg mehr, %1 insgesamt</numerusform>
            <numerusform>%Ln Erfolge mehr, %1 insgesamt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Re-roll for %Ln Karma: %1</source>
        <translation>
            <numerusform>Nachwurf für %Ln Karma: %1</numerusform>
            <numerusform>Nachwurf für %Ln Karma: %1</numerusform>
        </translation>
    </message>
    <message>
        <source> − %1</source>
        <translation> − %1</translation>
    </message>
    <message>
        <source> + %1</source>
        <translation> + %1</translation>
    </message>
    <message>
        <source>%1, never below %2: %2</source>
        <extracomment>The sum fell below the least target: &quot;4 − 6, never below 2: 2&quot;.</extracomment>
        <translation>%1, nie unter %2: %2</translation>
    </message>
    <message>
        <source>%1, at most %2: %2</source>
        <extracomment>The sum passed the largest target: &quot;32000 + 1000, at most 32767: 32767&quot;.</extracomment>
        <translation>%1, höchstens %2: %2</translation>
    </message>
    <message>
        <source>%1 = %2</source>
        <extracomment>The target number with its sum: &quot;4 + 2 − 2 = 4&quot;.</extracomment>
        <translation>%1 = %2</translation>
    </message>
</context>
<context>
    <name>PressesModel</name>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Fenster</translation>
    </message>
    <message>
        <source>Entries</source>
        <translation>Eingaben</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Reading…</source>
        <extracomment>A row of the roll log still being read.</extracomment>
        <translation>Wird gelesen…</translation>
    </message>
    <message>
        <source>Posted</source>
        <translation>Gesendet</translation>
    </message>
</context>
<context>
    <name>ResultList</name>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alles auswählen</translation>
    </message>
</context>
<context>
    <name>RollLogWindow</name>
    <message>
        <source>&amp;Keep a log of every press</source>
        <translation>Jeden Wurf &amp;protokollieren</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Export…</source>
        <translation>&amp;Exportieren…</translation>
    </message>
    <message>
        <source>C&amp;lear Log</source>
        <translation>Protokoll &amp;leeren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Roll Log</source>
        <translation>Wurfprotokoll</translation>
    </message>
    <message>
        <source>Presses</source>
        <translation>Würfe</translation>
    </message>
    <message>
        <source>Dice of the picked press</source>
        <translation>Würfel des gewählten Wurfs</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Export…</source>
        <translation>Exportieren…</translation>
    </message>
    <message>
        <source>Presses are not being kept: the log is turned off.</source>
        <translation>Würfe werden nicht protokolliert: Das Protokoll ist ausgeschaltet.</translation>
    </message>
    <message>
        <source>Every press is kept in %1.</source>
        <translation>Jeder Wurf wird in %1 protokolliert.</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>Textdateien (*.txt)</translation>
    </message>
    <message>
        <source>Export the Picked Presses</source>
        <translation>Gewählte Würfe exportieren</translation>
    </message>
    <message>
        <source>Export the Roll Log</source>
        <translation>Wurfprotokoll exportieren</translation>
    </message>
    <message>
        <source>Clear Log</source>
        <translation>Protokoll leeren</translation>
    </message>
    <message>
        <source>Delete every press in the roll log? This cannot be undone.</source>
        <translation>Alle Würfe im Wurfprotokoll löschen? Das lässt sich nicht rückgängig machen.</translation>
    </message>
    <message>
        <source>Cancel E&amp;xport</source>
        <translation>E&amp;xport abbrechen</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message numerus="yes">
        <source>%Ln presses waiting to be kept: another program is using the roll log. They are written as soon as it lets go.</source>
        <translation>
            <numerusform>%Ln Wurf wartet auf das Protokoll: Ein anderes Programm benutzt das Wurfprotokoll. Er wird geschrieben, sobald es es freigibt.</numerusform>
            <numerusform>%Ln Würfe warten auf das Protokoll: Ein anderes Programm benutzt das Wurfprotokoll. Sie werden geschrieben, sobald es es freigibt.</numerusform>
        </translation>
    </message>
    <message>
        <source>Which presses should be written?</source>
        <translation>Welche Würfe sollen geschrieben werden?</translation>
    </message>
    <message>
        <source>&amp;All Presses</source>
        <translation>&amp;Alle Würfe</translation>
    </message>
    <message>
        <source>&amp;Picked Presses</source>
        <translation>&amp;Gewählte Würfe</translation>
    </message>
    <message numerus="yes">
        <source>Presses are kept in %1 again; %Ln earlier presses were not kept.</source>
        <translation>
            <numerusform>Würfe werden wieder in %1 protokolliert; %Ln früherer Wurf wurde nicht protokolliert.</numerusform>
            <numerusform>Würfe werden wieder in %1 protokolliert; %Ln frühere Würfe wurden nicht protokolliert.</numerusform>
        </translation>
    </message>
    <message>
        <source>No press has been kept yet; the roll log is open in %1.</source>
        <translation>Noch kein Wurf protokolliert; das Wurfprotokoll %1 ist geöffnet.</translation>
    </message>
    <message>
        <source>No press has been kept yet.</source>
        <translation>Noch kein Wurf protokolliert.</translation>
    </message>
    <message numerus="yes">
        <source>%n press(es) cleared from the roll log.</source>
        <translation>
            <numerusform>%n Wurf aus dem Wurfprotokoll gelöscht.</numerusform>
            <numerusform>%n Würfe aus dem Wurfprotokoll gelöscht.</numerusform>
        </translation>
    </message>
    <message>
        <source>The roll log could not be cleared; its presses are as they were.</source>
        <translation>Das Wurfprotokoll konnte nicht geleert werden; seine Würfe sind unverändert.</translation>
    </message>
    <message>
        <source>The roll log is cleared as soon as another program lets go of it; presses rolled from now on are kept.</source>
        <translation>Das Wurfprotokoll wird geleert, sobald ein anderes Programm es freigibt; ab jetzt gewürfelte Würfe bleiben erhalten.</translation>
    </message>
    <message>
        <source>Clearing the roll log…</source>
        <translation>Das Wurfprotokoll wird geleert …</translation>
    </message>
    <message numerus="yes">
        <source>Delete every press in the roll log, with the %n post(s) to the table still waiting to be sent? This cannot be undone.</source>
        <translation>
            <numerusform>Alle Würfe im Wurfprotokoll löschen, mit dem %n noch nicht an den Tisch gesendeten Beitrag? Das kann nicht rückgängig gemacht werden.</numerusform>
            <numerusform>Alle Würfe im Wurfprotokoll löschen, mit den %n noch nicht an den Tisch gesendeten Beiträgen? Das kann nicht rückgängig gemacht werden.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RollWindow</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Menu</source>
        <translation>&amp;Menü</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>B&amp;eenden</translation>
    </message>
    <message>
        <source>&amp;Clear All</source>
        <translation>&amp;Alles leeren</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Info</translation>
    </message>
    <message>
        <source>Roll Log…</source>
        <translation>Wurfprotokoll…</translation>
    </message>
    <message>
        <source>Odds…</source>
        <translation>Chancen…</translation>
    </message>
    <message>
        <source>Re-roll Failures</source>
        <translation>Fehlschläge nachwürfeln</translation>
    </message>
    <message>
        <source>Nothing to re-roll: nothing has been rolled yet.</source>
        <translation>Nichts nachzuwürfeln: Es wurde noch nicht gewürfelt.</translation>
    </message>
    <message>
        <source>Nothing to re-roll: no die of the last press is below its target.</source>
        <translation>Nichts nachzuwürfeln: Kein Würfel des letzten Wurfs liegt unter seinem Mindestwurf.</translation>
    </message>
    <message numerus="yes">
        <source>%Ln dice, every one a 1</source>
        <translation>
            <numerusform>%Ln Würfel, jeder eine 1</numerusform>
            <numerusform>%Ln Würfel, jeder eine 1</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, %2</source>
        <extracomment>A press&apos;s summary: &quot;4 dice, 3 successes&quot;.</extracomment>
        <translation>%1, %2</translation>
    </message>
    <message numerus="yes">
        <source>%Ln dice</source>
        <translation>
            <numerusform>%Ln Würfel</numerusform>
            <numerusform>%Ln Würfel</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln successes</source>
        <translation>
            <numerusform>%Ln Erfolg</numerusform>
            <numerusform>%Ln Erfolge</numerusform>
        </translation>
    </message>
    <message>
        <source>Re-roll: no more successes, every one a 1</source>
        <translation>Nachwurf: keine weiteren Erfolge, jeder eine 1</translation>
    </message>
    <message numerus="yes">
        <source>Re-roll: %Ln more successes, %1 in all</source>
        <translation>
            <numerusform>Nachwurf: %Ln Erfolg mehr, %1 insgesamt</numerusform>
            <numerusform>Nachwurf: %Ln Erfolge mehr, %1 insgesamt</numerusform>
        </translation>
    </message>
    <message>
        <source>Character…</source>
        <translation>Charakter…</translation>
    </message>
    <message>
        <source>Table…</source>
        <translation>Spieltisch…</translation>
    </message>
    <message>
        <source>Nothing to re-roll: this test&apos;s dice are not re-rolled.</source>
        <translation>Nichts nachzuwürfeln: Die Würfel dieser Probe werden nicht nachgewürfelt.</translation>
    </message>
    <message>
        <source>Statistics…</source>
        <translation>Statistik…</translation>
    </message>
</context>
<context>
    <name>StatisticsText</name>
    <message>
        <source>No press against a target is among these presses.</source>
        <translation>Unter diesen Würfen ist keiner gegen einen Mindestwurf.</translation>
    </message>
    <message numerus="yes">
        <source>%Ln successes where %1 were expected: luckier than %2 of evenings with these rolls.</source>
        <extracomment>&quot;63 successes where 58.2 were expected: luckier than 81.0% of evenings with these rolls.&quot;</extracomment>
        <translation>
            <numerusform>%Ln Erfolg, wo %1 erwartet waren: mehr Glück als an %2 der Abende mit diesen Würfen.</numerusform>
            <numerusform>%Ln Erfolge, wo %1 erwartet waren: mehr Glück als an %2 der Abende mit diesen Würfen.</numerusform>
        </translation>
    </message>
    <message>
        <source>No total of plain dice is among these presses.</source>
        <translation>Unter diesen Würfen ist keine Summe einfacher Würfel.</translation>
    </message>
    <message numerus="yes">
        <source>Totals of %Ln where %1 were expected: luckier than %2 of evenings with these rolls.</source>
        <extracomment>&quot;Totals of 212 where 199.5 were expected: luckier than 74.2% of evenings with these rolls.&quot;</extracomment>
        <translation>
            <numerusform>Summen von %Ln, wo %1 erwartet waren: mehr Glück als an %2 der Abende mit diesen Würfen.</numerusform>
            <numerusform>Summen von %Ln, wo %1 erwartet waren: mehr Glück als an %2 der Abende mit diesen Würfen.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln presses looked at.</source>
        <translation>
            <numerusform>%Ln Wurf betrachtet.</numerusform>
            <numerusform>%Ln Würfe betrachtet.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln re-rolls whose first roll is no longer in the log are left out.</source>
        <translation>
            <numerusform>%Ln Nachwurf, dessen erster Wurf nicht mehr im Protokoll steht, bleibt außen vor.</numerusform>
            <numerusform>%Ln Nachwürfe, deren erster Wurf nicht mehr im Protokoll steht, bleiben außen vor.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln presses with nothing chance decided are left out.</source>
        <translation>
            <numerusform>%Ln Wurf, in dem der Zufall nichts entschied, bleibt außen vor.</numerusform>
            <numerusform>%Ln Würfe, in denen der Zufall nichts entschied, bleiben außen vor.</numerusform>
        </translation>
    </message>
    <message>
        <source>d%1</source>
        <extracomment>A kind of die: &quot;d6&quot;.</extracomment>
        <translation>W%1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>One face&apos;s count: &quot;6: 12&quot; for twelve sixes.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>&lt; %1</source>
        <translation>&lt; %1</translation>
    </message>
    <message>
        <source>Too few rolls to tell yet.</source>
        <translation>Noch zu wenige Würfe für ein Urteil.</translation>
    </message>
    <message>
        <source>Nothing unusual: a fair die rolls like this.</source>
        <translation>Nichts Ungewöhnliches: Ein fairer Würfel fällt so.</translation>
    </message>
    <message>
        <source>Unusual: a fair die rolls this unevenly about once in a hundred looks.</source>
        <translation>Ungewöhnlich: Ein fairer Würfel fällt etwa bei einem von hundert Blicken so ungleich.</translation>
    </message>
    <message>
        <source>Far from even: a fair die rolls this unevenly about once in a thousand looks.</source>
        <translation>Weit von gleichmäßig: Ein fairer Würfel fällt etwa bei einem von tausend Blicken so ungleich.</translation>
    </message>
    <message>
        <source>%1: %2; chi-square %3, p %4: %5</source>
        <extracomment>A line of copied figures: &quot;d6: 1: 3, 2: 4, ...; chi-square 2.10, p 0.835: Nothing unusual...&quot;</extracomment>
        <translation>%1: %2; Chi-Quadrat %3, p %4: %5</translation>
    </message>
</context>
<context>
    <name>StatisticsWindow</name>
    <message>
        <source>Statistics</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>Look at</source>
        <translation>Betrachten</translation>
    </message>
    <message>
        <source>This &amp;evening</source>
        <translation>&amp;Dieser Abend</translation>
    </message>
    <message>
        <source>&amp;Dates from</source>
        <translation>&amp;Tage von</translation>
    </message>
    <message>
        <source>t&amp;o</source>
        <translation>&amp;bis</translation>
    </message>
    <message>
        <source>E&amp;verything</source>
        <translation>&amp;Alles</translation>
    </message>
    <message>
        <source>&amp;Window:</source>
        <translation>&amp;Fenster:</translation>
    </message>
    <message>
        <source>C&amp;haracter:</source>
        <translation>C&amp;harakter:</translation>
    </message>
    <message>
        <source>&amp;Test:</source>
        <translation>&amp;Probe:</translation>
    </message>
    <message>
        <source>&amp;Faces of each kind of die:</source>
        <translation>A&amp;ugen jeder Würfelart:</translation>
    </message>
    <message>
        <source>&amp;Copy Figures</source>
        <translation>Zahlen &amp;kopieren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>Reading the roll log</source>
        <translation>Das Wurfprotokoll wird gelesen</translation>
    </message>
    <message>
        <source>p is the chance that fair dice roll their faces at least this unevenly. Looked at evening after evening, fair dice show a small p now and then by chance alone, so a die is called uneven only when p is very small, allowing for every kind of die shown.</source>
        <translation>p ist die Chance, dass faire Würfel ihre Augen mindestens so ungleich zeigen. Abend für Abend betrachtet, zeigen faire Würfel allein durch Zufall ab und zu ein kleines p; deshalb heißt ein Würfel erst ungleich, wenn p sehr klein ist, mit Rücksicht auf jede gezeigte Würfelart.</translation>
    </message>
    <message>
        <source>Die</source>
        <translation>Würfel</translation>
    </message>
    <message>
        <source>Rolls</source>
        <translation>Würfe</translation>
    </message>
    <message>
        <source>Faces</source>
        <translation>Augen</translation>
    </message>
    <message>
        <source>Chi-square</source>
        <translation>Chi-Quadrat</translation>
    </message>
    <message>
        <source>p</source>
        <translation>p</translation>
    </message>
    <message>
        <source>Verdict</source>
        <translation>Urteil</translation>
    </message>
    <message>
        <source>Faces of each kind of die</source>
        <translation>Augen jeder Würfelart</translation>
    </message>
    <message>
        <source>%1, %2: %3</source>
        <translation>%1, %2: %3</translation>
    </message>
    <message>
        <source>All windows</source>
        <translation>Alle Fenster</translation>
    </message>
    <message>
        <source>All characters</source>
        <translation>Alle Charaktere</translation>
    </message>
    <message>
        <source>All tests</source>
        <translation>Alle Proben</translation>
    </message>
    <message>
        <source>F&amp;igures</source>
        <translation>&amp;Zahlen</translation>
    </message>
    <message>
        <source>&amp;Pictures</source>
        <translation>Bi&amp;lder</translation>
    </message>
    <message>
        <source>&amp;Luck over the presses:</source>
        <translation>&amp;Glück über die Würfe:</translation>
    </message>
    <message>
        <source>Press</source>
        <translation>Wurf</translation>
    </message>
    <message>
        <source>Successes less expected</source>
        <translation>Erfolge weniger erwartete</translation>
    </message>
    <message>
        <source>90% of evenings within</source>
        <translation>90 % der Abende innerhalb</translation>
    </message>
    <message>
        <source>Luck over the presses</source>
        <translation>Glück über die Würfe</translation>
    </message>
    <message>
        <source>Chart of luck over the presses</source>
        <translation>Diagramm des Glücks über die Würfe</translation>
    </message>
    <message>
        <source>The successes rolled less those expected after each press, within the band that 90% of evenings with the same dice stay in; the table beside it holds the same figures.</source>
        <translation>Die gewürfelten Erfolge weniger die erwarteten nach jedem Wurf, im Band, in dem 90 % der Abende mit denselben Würfeln bleiben; die Tabelle daneben enthält dieselben Zahlen.</translation>
    </message>
    <message>
        <source>± %1</source>
        <extracomment>The band of the line of luck at a press: &quot;± 3.2&quot;.</extracomment>
        <translation>± %1</translation>
    </message>
    <message>
        <source>90% of evenings</source>
        <translation>90 % der Abende</translation>
    </message>
    <message>
        <source>Chart of the faces of the die</source>
        <translation>Diagramm der Augen des Würfels</translation>
    </message>
    <message>
        <source>Each face&apos;s count beside what equal chances expect; the Figures&apos; table of faces holds the same figures.</source>
        <translation>Wie oft jede Augenzahl fiel, neben dem, was gleiche Chancen erwarten lassen; die Tabelle der Augen unter „Zahlen“ enthält dieselben Zahlen.</translation>
    </message>
    <message>
        <source>Rolled</source>
        <translation>Gewürfelt</translation>
    </message>
    <message>
        <source>Expected</source>
        <translation>Erwartet</translation>
    </message>
    <message>
        <source>&amp;Kind of die:</source>
        <translation>&amp;Würfelart:</translation>
    </message>
    <message>
        <source>Export C&amp;SV…</source>
        <translation>C&amp;SV exportieren…</translation>
    </message>
    <message>
        <source>The figures were written to %1.</source>
        <translation>Die Zahlen wurden in %1 geschrieben.</translation>
    </message>
    <message>
        <source>The figures could not be written to %1: %2</source>
        <translation>Die Zahlen konnten nicht in %1 geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Export Figures</source>
        <translation>Zahlen exportieren</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>Press %1</source>
        <translation>Wurf %1</translation>
    </message>
    <message>
        <source>Press %1, %2: %3</source>
        <translation>Wurf %1, %2: %3</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>TableMessage</name>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Press %1</source>
        <translation>Wurf %1</translation>
    </message>
    <message>
        <source>%1 → %2</source>
        <translation>%1 → %2</translation>
    </message>
    <message>
        <source>%1 as %2: %3 — %4</source>
        <extracomment>&quot;Alice as Kestrel: Pistols — 6 dice, target 4 → 3 successes&quot;.</extracomment>
        <translation>%1 als %2: %3 — %4</translation>
    </message>
    <message>
        <source>%1: %2 — %3</source>
        <extracomment>&quot;Kestrel: Basic Shadowrun Rolls — 6 dice, target 4 → 3 successes&quot;.</extracomment>
        <translation>%1: %2 — %3</translation>
    </message>
    <message numerus="yes">
        <source>%1 … and %Ln more</source>
        <translation>
            <numerusform>%1 … und %Ln weiterer</numerusform>
            <numerusform>%1 … und %Ln weitere</numerusform>
        </translation>
    </message>
    <message>
        <source>no dice</source>
        <translation>keine Würfel</translation>
    </message>
</context>
<context>
    <name>TablePosting</name>
    <message>
        <source>Give the address to post to.</source>
        <translation>Geben Sie die Adresse an, an die gesendet wird.</translation>
    </message>
    <message>
        <source>Give the room&apos;s access token.</source>
        <translation>Geben Sie den Zugangsschlüssel des Raums an.</translation>
    </message>
    <message>
        <source>A room is named by its id, as &quot;!abc123:example.org&quot;: the room&apos;s settings show it.</source>
        <translation>Ein Raum wird mit seiner ID angegeben, etwa „!abc123:example.org“: Die Einstellungen des Raums zeigen sie.</translation>
    </message>
</context>
<context>
    <name>TableText</name>
    <message>
        <source>No secret store answers on this desktop: addresses and tokens given now are used for this run only, and asked for again at the next.</source>
        <translation>Auf diesem Desktop antwortet kein Schlüsselbund: Jetzt angegebene Adressen und Schlüssel gelten nur für diesen Lauf und werden beim nächsten erneut erfragt.</translation>
    </message>
    <message>
        <source>Matrix room</source>
        <translation>Matrix-Raum</translation>
    </message>
    <message>
        <source>HTTP endpoint</source>
        <translation>HTTP-Endpunkt</translation>
    </message>
    <message>
        <source>Chat webhook</source>
        <translation>Chat-Webhook</translation>
    </message>
    <message>
        <source>Posted</source>
        <translation>Gesendet</translation>
    </message>
    <message>
        <source>Waiting to be posted</source>
        <translation>Wartet auf Senden</translation>
    </message>
    <message>
        <source>Posted to %1 of %2</source>
        <translation>An %1 von %2 gesendet</translation>
    </message>
    <message>
        <source>Every press delivered.</source>
        <translation>Jeder Wurf zugestellt.</translation>
    </message>
    <message>
        <source>posting</source>
        <translation>wird gesendet</translation>
    </message>
    <message>
        <source>the address is not known in this run; give it again</source>
        <translation>die Adresse ist in diesem Lauf nicht bekannt; geben Sie sie erneut an</translation>
    </message>
    <message>
        <source>the access token is not known in this run; give it again</source>
        <translation>der Zugangsschlüssel ist in diesem Lauf nicht bekannt; geben Sie ihn erneut an</translation>
    </message>
    <message>
        <source>the roll log cannot be read</source>
        <translation>das Wurfprotokoll kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>the server answers %1</source>
        <translation>der Server antwortet %1</translation>
    </message>
    <message>
        <source>the server refuses the post (%1); check the address and token</source>
        <translation>der Server lehnt ab (%1); prüfen Sie Adresse und Schlüssel</translation>
    </message>
    <message>
        <source>the server asks to wait</source>
        <translation>der Server bittet zu warten</translation>
    </message>
    <message>
        <source>the server does not answer</source>
        <translation>der Server antwortet nicht</translation>
    </message>
    <message>
        <source>%1 cannot be reached</source>
        <translation>%1 ist nicht erreichbar</translation>
    </message>
    <message>
        <source>the certificate of %1 is not trusted, so nothing is sent</source>
        <translation>dem Zertifikat von %1 wird nicht vertraut, daher wird nichts gesendet</translation>
    </message>
    <message>
        <source>the address is not one that is posted to</source>
        <translation>an diese Adresse wird nicht gesendet</translation>
    </message>
    <message>
        <source>%1; next try in %2 s</source>
        <translation>%1; nächster Versuch in %2 s</translation>
    </message>
    <message numerus="yes">
        <source>%Ln presses waiting: %1</source>
        <translation>
            <numerusform>%Ln Wurf wartet: %1</numerusform>
            <numerusform>%Ln Würfe warten: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>The secret store does not answer: presses wait for their addresses and tokens until it does; one given again now serves this run only.</source>
        <translation>Der Schlüsselbund antwortet nicht: Würfe warten auf ihre Adressen und Schlüssel, bis er antwortet; was jetzt neu angegeben wird, gilt nur für diesen Lauf.</translation>
    </message>
    <message>
        <source>Press %1 may have been posted: the program ended while sending it, and it is not sent again.</source>
        <translation>Wurf %1 wurde vielleicht gepostet: Das Programm endete beim Senden, und er wird nicht noch einmal gesendet.</translation>
    </message>
    <message>
        <source>Posting is off: no press waits to be posted.</source>
        <translation>Posten ist aus: Kein Wurf wartet darauf, gepostet zu werden.</translation>
    </message>
</context>
<context>
    <name>TableWindow</name>
    <message>
        <source>&amp;Post every press to the table</source>
        <translation>Jeden Wurf an den &amp;Tisch senden</translation>
    </message>
    <message>
        <source>Pla&amp;yer name:</source>
        <translation>Spieler&amp;name:</translation>
    </message>
    <message>
        <source>&amp;Destinations:</source>
        <translation>&amp;Ziele:</translation>
    </message>
    <message>
        <source>Ne&amp;w Destination</source>
        <translation>Neues Zie&amp;l</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Ziel</translation>
    </message>
    <message>
        <source>N&amp;ame:</source>
        <translation>Na&amp;me:</translation>
    </message>
    <message>
        <source>Addr&amp;ess:</source>
        <translation>A&amp;dresse:</translation>
    </message>
    <message>
        <source>R&amp;oom:</source>
        <translation>&amp;Raum:</translation>
    </message>
    <message>
        <source>Access &amp;token:</source>
        <translation>Zugangs&amp;schlüssel:</translation>
    </message>
    <message>
        <source>&amp;Save Destination</source>
        <translation>Ziel s&amp;peichern</translation>
    </message>
    <message>
        <source>Ne&amp;xt message, as it is sent:</source>
        <translation>Nächste Na&amp;chricht, wie sie gesendet wird:</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Spieltisch</translation>
    </message>
    <message>
        <source>Next message</source>
        <translation>Nächste Nachricht</translation>
    </message>
    <message>
        <source>Destinations</source>
        <translation>Ziele</translation>
    </message>
    <message>
        <source>Kestrovane</source>
        <translation>Kestrovane</translation>
    </message>
    <message>
        <source>%1 (%2): %3</source>
        <translation>%1 (%2): %3</translation>
    </message>
    <message>
        <source>the secret store is being asked</source>
        <translation>der Schlüsselbund wird gefragt</translation>
    </message>
    <message>
        <source>Destination: %1</source>
        <translation>Ziel: %1</translation>
    </message>
    <message>
        <source>New destination</source>
        <translation>Neues Ziel</translation>
    </message>
    <message>
        <source>https://matrix.example.org</source>
        <translation>https://matrix.example.org</translation>
    </message>
    <message>
        <source>Kept in the secret store; give a new one to change it</source>
        <translation>Im Schlüsselbund verwahrt; zum Ändern neu angeben</translation>
    </message>
    <message>
        <source>https://…</source>
        <translation>https://…</translation>
    </message>
    <message>
        <source>S&amp;erver:</source>
        <translation>Ser&amp;ver:</translation>
    </message>
    <message>
        <source>%1 is saved.</source>
        <translation>%1 ist gespeichert.</translation>
    </message>
    <message>
        <source>Remove %1?</source>
        <translation>%1 entfernen?</translation>
    </message>
    <message>
        <source>Remove Destination</source>
        <translation>Ziel entfernen</translation>
    </message>
    <message>
        <source>%1 is removed.</source>
        <translation>%1 ist entfernt.</translation>
    </message>
    <message>
        <source>Posting is on: add a destination to post to.</source>
        <translation>Senden ist an: Fügen Sie ein Ziel hinzu.</translation>
    </message>
    <message>
        <source>Presses are posted from the roll log, which is turned off: turn it on in the Roll Log to post them.</source>
        <translation>Würfe werden aus dem Wurfprotokoll gesendet, das ausgeschaltet ist: Schalten Sie es im Wurfprotokoll ein, um sie zu senden.</translation>
    </message>
    <message>
        <source>Posting is off: the next message below is what each press will send.</source>
        <translation>Senden ist aus: Die nächste Nachricht unten zeigt, was jeder Wurf senden wird.</translation>
    </message>
    <message numerus="yes">
        <source>Remove %1? Its %Ln presses waiting are not posted.</source>
        <translation>
            <numerusform>%1 entfernen? Sein wartender Wurf wird nicht gesendet.</numerusform>
            <numerusform>%1 entfernen? Seine %Ln wartenden Würfe werden nicht gesendet.</numerusform>
        </translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>&amp;Chat webhook</source>
        <translation>Chat-&amp;Webhook</translation>
    </message>
    <message>
        <source>&amp;Matrix room</source>
        <translation>Matri&amp;x-Raum</translation>
    </message>
    <message>
        <source>&amp;HTTP endpoint</source>
        <translation>&amp;HTTP-Endpunkt</translation>
    </message>
</context>
<context>
    <name>TestListModel</name>
    <message>
        <source>There is a test named %1 already.</source>
        <translation>Es gibt schon eine Probe namens %1.</translation>
    </message>
    <message>
        <source>There is no character to add a test to.</source>
        <translation>Es gibt keinen Charakter, dem eine Probe hinzugefügt werden kann.</translation>
    </message>
    <message numerus="yes">
        <source>A character has at most %n tests.</source>
        <translation>
            <numerusform>Ein Charakter hat höchstens %n Probe.</numerusform>
            <numerusform>Ein Charakter hat höchstens %n Proben.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TestMessages</name>
    <message>
        <source>Character 1 wins with: %1 successes!  A difference of: %2</source>
        <translation>Charakter 1 gewinnt mit: %1 Erfolgen!  Unterschied: %2</translation>
    </message>
    <message>
        <source>Character 2 wins with: %1 successes! A difference of: %2</source>
        <translation>Charakter 2 gewinnt mit: %1 Erfolgen! Unterschied: %2</translation>
    </message>
    <message>
        <source>Character 2 wins with: %1 successes!  A difference of: %2</source>
        <translation>Charakter 2 gewinnt mit: %1 Erfolgen!  Unterschied: %2</translation>
    </message>
    <message>
        <source>There is a tie with each side having: %1 successes!</source>
        <translation>Unentschieden, jede Seite hat: %1 Erfolge!</translation>
    </message>
    <message>
        <source>There is a tie with: %1 successes!</source>
        <translation>Unentschieden mit: %1 Erfolgen!</translation>
    </message>
    <message>
        <source>Highest roll: %1</source>
        <translation>Höchster Wurf: %1</translation>
    </message>
    <message>
        <source>Total successes: %1</source>
        <translation>Erfolge insgesamt: %1</translation>
    </message>
    <message>
        <source>Initative Dice Total: %1</source>
        <translation>Initiative-Würfel zusammen: %1</translation>
    </message>
</context>
<context>
    <name>TestRollWindow</name>
    <message>
        <source>Type of Test</source>
        <translation>Art der Probe</translation>
    </message>
    <message>
        <source>Opposed Test</source>
        <translation>Vergl. Probe</translation>
    </message>
    <message>
        <source>Success Contest</source>
        <translation>Wettstreit</translation>
    </message>
    <message>
        <source>Open Test</source>
        <translation>Offene Probe</translation>
    </message>
    <message>
        <source>Success Test</source>
        <translation>Erfolgsprobe</translation>
    </message>
    <message>
        <source>Initiative</source>
        <translation>Initiative</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menü</translation>
    </message>
    <message>
        <source>Roll</source>
        <translation>Würfeln</translation>
    </message>
    <message>
        <source>Opposed Test Input</source>
        <translation>Vergleichende Probe</translation>
    </message>
    <message>
        <source>Attribute</source>
        <translation>Attribut</translation>
    </message>
    <message>
        <source>Character 1</source>
        <translation>Charakter 1</translation>
    </message>
    <message>
        <source>Character 1 attribute</source>
        <translation>Attribut von Charakter 1</translation>
    </message>
    <message>
        <source>Character 2</source>
        <translation>Charakter 2</translation>
    </message>
    <message>
        <source>Character 2 attribute</source>
        <translation>Attribut von Charakter 2</translation>
    </message>
    <message>
        <source>Open Test Input</source>
        <translation>Offene Probe</translation>
    </message>
    <message>
        <source>Number Dice</source>
        <translation>Würfel</translation>
    </message>
    <message>
        <source>Open test number of dice</source>
        <translation>Würfel der offenen Probe</translation>
    </message>
    <message>
        <source>Initative Test Input</source>
        <translation>Initiative</translation>
    </message>
    <message>
        <source>Initiative number of dice</source>
        <translation>Würfel der Initiative</translation>
    </message>
    <message>
        <source>Success Contest Input</source>
        <translation>Erfolgswettstreit</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>MW</translation>
    </message>
    <message>
        <source>Character 1 contest attribute</source>
        <translation>Attribut von Charakter 1 im Wettstreit</translation>
    </message>
    <message>
        <source>Character 1 contest target</source>
        <translation>Mindestwurf von Charakter 1 im Wettstreit</translation>
    </message>
    <message>
        <source>Character 2 contest attribute</source>
        <translation>Attribut von Charakter 2 im Wettstreit</translation>
    </message>
    <message>
        <source>Character 2 contest target</source>
        <translation>Mindestwurf von Charakter 2 im Wettstreit</translation>
    </message>
    <message>
        <source>Success Test Input</source>
        <translation>Erfolgsprobe</translation>
    </message>
    <message>
        <source>Dice</source>
        <translation>Würfel</translation>
    </message>
    <message>
        <source>Skill/Attrib</source>
        <translation>Fertigk./Attr.</translation>
    </message>
    <message>
        <source>Success test dice</source>
        <translation>Würfel der Erfolgsprobe</translation>
    </message>
    <message>
        <source>Success test target</source>
        <translation>Mindestwurf der Erfolgsprobe</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Dice Rolls</source>
        <translation>Würfe</translation>
    </message>
    <message>
        <source>Dice rolls of character 1</source>
        <translation>Würfe von Charakter 1</translation>
    </message>
    <message>
        <source>Dice rolls of character 2</source>
        <translation>Würfe von Charakter 2</translation>
    </message>
    <message>
        <source>Special Shadowrun Rolls</source>
        <translation>Spezielle Shadowrun-Würfe</translation>
    </message>
    <message>
        <source>%1, every one a 1</source>
        <translation>%1, jeder eine 1</translation>
    </message>
</context>
<context>
    <name>accessibility</name>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
</TS>
