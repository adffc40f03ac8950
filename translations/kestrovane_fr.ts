<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>AboutBox</name>
    <message>
        <source>By: Tarnwick</source>
        <translation>Par&#xa0;: Tarnwick</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Version: %1 </source>
        <translation>Version&#xa0;: %1 </translation>
    </message>
    <message>
        <source> If you have any suggestions or comments you can send them to me.  Also please send me any bugs you may find.  I can be reached at %1</source>
        <translation> Vos suggestions et remarques sont les bienvenues, ainsi que les bogues que vous trouverez.  Écrivez-moi à %1</translation>
    </message>
    <message>
        <source>Kestrovane is freeware. You may copy it and give it away, but you may not sell it.</source>
        <translation>Kestrovane est un gratuiciel. Vous pouvez le copier et le donner, mais pas le vendre.</translation>
    </message>
</context>
<context>
    <name>BasicWindow</name>
    <message>
        <source>Num Dice</source>
        <translation>Dés</translation>
    </message>
    <message>
        <source>Target Num</source>
        <translation>Seuil</translation>
    </message>
    <message>
        <source>Num of Successes</source>
        <translation>Succès</translation>
    </message>
    <message>
        <source>Roll</source>
        <translation>Lancer</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Dice rolls</source>
        <translation>Dés lancés</translation>
    </message>
    <message>
        <source>Basic Shadowrun Rolls</source>
        <translation>Jets basiques Shadowrun</translation>
    </message>
</context>
<context>
    <name>CharacterJson</name>
    <message>
        <source>%1: &quot;%2&quot; must be a text.</source>
        <translation>%1 : « %2 » doit être un texte.</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; must be a whole number from %3 to %4.</source>
        <translation>%1 : « %2 » doit être un nombre entier de %3 à %4.</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; must be true or false.</source>
        <translation>%1 : « %2 » doit valoir true ou false.</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; must be a list.</source>
        <translation>%1 : « %2 » doit être une liste.</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; has more than %3 entries.</source>
        <translation>%1 : « %2 » a plus de %3 entrées.</translation>
    </message>
    <message>
        <source>%1 must be an object.</source>
        <translation>%1 doit être un objet.</translation>
    </message>
    <message>
        <source>%1, modifier %2</source>
        <translation>%1, modificateur %2</translation>
    </message>
    <message>
        <source>The file is larger than %1 KiB.</source>
        <translation>Le fichier dépasse %1 Kio.</translation>
    </message>
    <message>
        <source>The file is not valid JSON at byte %1: %2.</source>
        <translation>Le fichier n’est pas du JSON valide à l’octet %1 : %2.</translation>
    </message>
    <message>
        <source>The character</source>
        <translation>Le personnage</translation>
    </message>
    <message>
        <source>The file is not a Kestrovane character.</source>
        <translation>Le fichier n’est pas un personnage Kestrovane.</translation>
    </message>
    <message>
        <source>The file was written by a newer version of this program.</source>
        <translation>Le fichier a été écrit par une version plus récente de ce programme.</translation>
    </message>
    <message>
        <source>Test %1</source>
        <translation>Test %1</translation>
    </message>
    <message>
        <source>Pool %1</source>
        <translation>Réserve %1</translation>
    </message>
    <message>
        <source>The character has no name.</source>
        <translation>Le personnage n’a pas de nom.</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot;</source>
        <translation>%1 : « %2 »</translation>
    </message>
    <message>
        <source>The object at byte %1</source>
        <translation>L’objet à l’octet %1</translation>
    </message>
    <message>
        <source>%1 has &quot;%2&quot; twice.</source>
        <translation>%1 contient « %2 » deux fois.</translation>
    </message>
    <message>
        <source>It is a folder, not a file.</source>
        <translation>C’est un dossier, pas un fichier.</translation>
    </message>
    <message>
        <source>It is a pipe, not a file.</source>
        <translation>C’est un tube, pas un fichier.</translation>
    </message>
    <message>
        <source>It is a device, not a file.</source>
        <translation>C’est un périphérique, pas un fichier.</translation>
    </message>
    <message>
        <source>It is a socket, not a file.</source>
        <translation>C’est un socket, pas un fichier.</translation>
    </message>
    <message>
        <source>It is not a regular file.</source>
        <translation>Ce n’est pas un fichier ordinaire.</translation>
    </message>
    <message>
        <source>There is no such file.</source>
        <translation>Ce fichier n’existe pas.</translation>
    </message>
    <message>
        <source>You may not read it.</source>
        <translation>Vous n’avez pas le droit de lire ce fichier.</translation>
    </message>
    <message>
        <source>It could not be read: %1.</source>
        <translation>Le fichier n’a pas pu être lu : %1.</translation>
    </message>
    <message>
        <source>The file changed while it was read.</source>
        <translation>Le fichier a changé pendant sa lecture.</translation>
    </message>
    <message>
        <source>%1: &quot;version&quot; must be a whole number.</source>
        <translation>%1 : « version » doit être un nombre entier.</translation>
    </message>
    <message>
        <source>%1: the character has a test named &quot;%2&quot; already.</source>
        <translation>%1 : le personnage a déjà un test nommé « %2 ».</translation>
    </message>
    <message>
        <source>%1: the character has a pool named &quot;%2&quot; already.</source>
        <translation>%1 : le personnage a déjà une réserve nommée « %2 ».</translation>
    </message>
    <message>
        <source>%1: &quot;kind&quot; must be &quot;combat&quot;, &quot;karma&quot; or &quot;other&quot;.</source>
        <translation>%1 : « kind » doit valoir « combat », « karma » ou « other ».</translation>
    </message>
    <message>
        <source>%1: the character has a pool of this kind already.</source>
        <translation>%1 : le personnage a déjà une réserve de ce type.</translation>
    </message>
    <message>
        <source>%1: &quot;spent&quot; must be a list of ids.</source>
        <translation>%1 : « spent » doit être une liste d’identifiants.</translation>
    </message>
</context>
<context>
    <name>CharacterNames</name>
    <message>
        <source>The name</source>
        <translation>Le nom</translation>
    </message>
    <message>
        <source>%1 has a broken character in it (half of a UTF-16 pair).</source>
        <translation>%1 contient un caractère cassé (la moitié d’une paire UTF-16).</translation>
    </message>
    <message>
        <source>%1 has nothing visible in it.</source>
        <translation>%1 ne contient rien de visible.</translation>
    </message>
    <message>
        <source>%1 had line breaks or tabs in it; they were made spaces.</source>
        <translation>%1 contenait des sauts de ligne ou des tabulations ; ils ont été changés en espaces.</translation>
    </message>
    <message>
        <source>%1 had control characters in it; they were taken out.</source>
        <translation>%1 contenait des caractères de contrôle ; ils ont été retirés.</translation>
    </message>
    <message>
        <source>%1 had marks that turn the direction of text in it; they were taken out.</source>
        <translation>%1 contenait des marques qui inversent le sens du texte ; elles ont été retirées.</translation>
    </message>
    <message>
        <source>%1 was longer than %2 characters; it was shortened.</source>
        <translation>%1 dépassait %2 caractères et a été raccourci.</translation>
    </message>
</context>
<context>
    <name>CharacterStore</name>
    <message>
        <source>Characters are not being kept: the disk is full.</source>
        <translation>Les personnages ne sont pas gardés : le disque est plein.</translation>
    </message>
    <message>
        <source>Characters are not being kept: %1 cannot be written.</source>
        <translation>Les personnages ne sont pas gardés : %1 ne peut pas être écrit.</translation>
    </message>
    <message>
        <source>Characters are not being kept: their file could not be written.</source>
        <translation>Les personnages ne sont pas gardés : leur fichier n’a pas pu être écrit.</translation>
    </message>
    <message>
        <source>Details: %1</source>
        <translation>Détails : %1</translation>
    </message>
    <message>
        <source>The characters&apos; file was damaged: it was set aside as %1 and a new one begun.</source>
        <translation>Le fichier des personnages était endommagé : il a été mis de côté sous le nom %1 et un nouveau a été commencé.</translation>
    </message>
    <message>
        <source>Characters are not being kept: %1 is a symbolic link.</source>
        <translation>Les personnages ne sont pas gardés : %1 est un lien symbolique.</translation>
    </message>
    <message>
        <source>Characters are not being kept: the folder %1 cannot be written.</source>
        <translation>Les personnages ne sont pas gardés : le dossier %1 n’est pas accessible en écriture.</translation>
    </message>
    <message>
        <source>Characters are not being kept: %1 is not this program&apos;s file of characters and is left as it was.</source>
        <translation>Les personnages ne sont pas gardés : %1 n’est pas le fichier de personnages de ce programme et reste tel quel.</translation>
    </message>
    <message>
        <source>Characters are not being kept: their file was written by a newer version of this program.</source>
        <translation>Les personnages ne sont pas gardés : leur fichier a été écrit par une version plus récente de ce programme.</translation>
    </message>
    <message>
        <source>Characters are not being kept: the disk could not be written.</source>
        <translation>Les personnages ne sont pas gardés : le disque n’a pas pu être écrit.</translation>
    </message>
    <message>
        <source>Characters cannot be read yet: another program is using their file.</source>
        <translation>Les personnages ne peuvent pas encore être lus : un autre programme utilise leur fichier.</translation>
    </message>
    <message>
        <source>Characters are not being kept: the folder %1 cannot be made.</source>
        <translation>Les personnages ne sont pas gardés : le dossier %1 ne peut pas être créé.</translation>
    </message>
    <message numerus="yes">
        <source>%n character(s) could not be read and were set aside.</source>
        <translation>
            <numerusform>%n personnage n’a pas pu être lu et a été mis de côté.</numerusform>
            <numerusform>%n personnages n’ont pas pu être lus et ont été mis de côté.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n change(s) to the characters left waiting at the last end were kept.</source>
        <translation>
            <numerusform>%n modification des personnages en attente à la dernière fermeture a été gardée.</numerusform>
            <numerusform>%n modifications des personnages en attente à la dernière fermeture ont été gardées.</numerusform>
        </translation>
    </message>
    <message>
        <source>The characters&apos; changes left waiting could not be read: they were set aside as %1.</source>
        <translation>Les modifications des personnages en attente n’ont pas pu être lues : elles ont été mises de côté sous le nom %1.</translation>
    </message>
    <message>
        <source>Changes to the characters are waiting: another program is using their file; they are kept as soon as it is free, or at the next start.</source>
        <translation>Des modifications des personnages attendent : un autre programme utilise leur fichier ; elles sont gardées dès qu’il est libre, ou au prochain démarrage.</translation>
    </message>
    <message>
        <source>Characters are not being kept: %1 is a folder, not their file, and is left as it was.</source>
        <translation>Les personnages ne sont pas gardés : %1 est un dossier, pas leur fichier, et reste tel quel.</translation>
    </message>
</context>
<context>
    <name>CharacterWindow</name>
    <message>
        <source>&amp;Character:</source>
        <translation>&amp;Personnage :</translation>
    </message>
    <message>
        <source>&amp;Import…</source>
        <translation>&amp;Importer…</translation>
    </message>
    <message>
        <source>E&amp;xport…</source>
        <translation>E&amp;xporter…</translation>
    </message>
    <message>
        <source>Tests</source>
        <translation>Tests</translation>
    </message>
    <message>
        <source>&amp;Add Test…</source>
        <translation>&amp;Ajouter un test…</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>&amp;Dice:</source>
        <translation>&amp;Dés :</translation>
    </message>
    <message>
        <source>&amp;Base target:</source>
        <translation>Seuil de &amp;base :</translation>
    </message>
    <message>
        <source>Add &amp;Modifier…</source>
        <translation>Ajouter un &amp;modificateur…</translation>
    </message>
    <message>
        <source>Remove Modifier</source>
        <translation>Retirer le modificateur</translation>
    </message>
    <message>
        <source>Dice from &amp;pool:</source>
        <translation>Dés à a&amp;jouter de la réserve :</translation>
    </message>
    <message>
        <source>Target:</source>
        <translation>Seuil :</translation>
    </message>
    <message>
        <source>&amp;Roll</source>
        <translation>&amp;Lancer</translation>
    </message>
    <message>
        <source>Re-roll with &amp;Karma</source>
        <translation>Relancer avec le &amp;karma</translation>
    </message>
    <message>
        <source>Sheet</source>
        <translation>Feuille</translation>
    </message>
    <message>
        <source>&amp;Standing modifiers, on every test:</source>
        <translation>Modificateurs permanents, sur &amp;chaque test :</translation>
    </message>
    <message>
        <source>Add Standin&amp;g…</source>
        <translation>Ajouter un permanent (&amp;g)…</translation>
    </message>
    <message>
        <source>Remove Standing</source>
        <translation>Retirer le permanent</translation>
    </message>
    <message>
        <source>P&amp;ools:</source>
        <translation>Ré&amp;serves :</translation>
    </message>
    <message>
        <source>Add Poo&amp;l…</source>
        <translation>Ajouter une rése&amp;rve…</translation>
    </message>
    <message>
        <source>New &amp;Turn</source>
        <translation>Nouveau &amp;tour</translation>
    </message>
    <message>
        <source>R&amp;eaction:</source>
        <translation>R&amp;éaction :</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Character</source>
        <translation>Personnage</translation>
    </message>
    <message>
        <source>Dice of the test</source>
        <translation>Dés du test</translation>
    </message>
    <message>
        <source>Modifiers of the test</source>
        <translation>Modificateurs du test</translation>
    </message>
    <message>
        <source>Standing modifiers</source>
        <translation>Modificateurs permanents</translation>
    </message>
    <message>
        <source>Pools</source>
        <translation>Réserves</translation>
    </message>
    <message>
        <source>Pool to add dice from</source>
        <translation>Réserve d’où viennent les dés</translation>
    </message>
    <message numerus="yes">
        <source>%1 (%Ln left)</source>
        <translation>
            <numerusform>%1 (%Ln restant)</numerusform>
            <numerusform>%1 (%Ln restants)</numerusform>
        </translation>
    </message>
    <message>
        <source>Test: %1</source>
        <translation>Test : %1</translation>
    </message>
    <message>
        <source>New Character</source>
        <translation>Nouveau personnage</translation>
    </message>
    <message>
        <source>Name of the character:</source>
        <translation>Nom du personnage :</translation>
    </message>
    <message>
        <source>Combat Pool</source>
        <translation>Réserve de combat</translation>
    </message>
    <message>
        <source>Add Test</source>
        <translation>Ajouter un test</translation>
    </message>
    <message>
        <source>Name of the test:</source>
        <translation>Nom du test :</translation>
    </message>
    <message>
        <source>Add Modifier</source>
        <translation>Ajouter un modificateur</translation>
    </message>
    <message>
        <source>Reason for the modifier:</source>
        <translation>Raison du modificateur :</translation>
    </message>
    <message>
        <source>Its value, with a sign (+2, -2):</source>
        <translation>Sa valeur, avec son signe (+2, -2) :</translation>
    </message>
    <message>
        <source>Add Pool</source>
        <translation>Ajouter une réserve</translation>
    </message>
    <message>
        <source>Name of the pool:</source>
        <translation>Nom de la réserve :</translation>
    </message>
    <message>
        <source>Its size:</source>
        <translation>Sa taille :</translation>
    </message>
    <message>
        <source>Does %1 refresh every turn?</source>
        <translation>%1 se remplit-elle à chaque tour ?</translation>
    </message>
    <message>
        <source>New turn: every pool that refreshes each turn is full again.</source>
        <translation>Nouveau tour : chaque réserve qui se remplit à chaque tour est de nouveau pleine.</translation>
    </message>
    <message numerus="yes">
        <source>%Ln successes</source>
        <translation>
            <numerusform>%Ln succès</numerusform>
            <numerusform>%Ln succès</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: %Ln dice, every one a 1</source>
        <translation>
            <numerusform>%1 : %Ln dé, tous à 1</numerusform>
            <numerusform>%1 : %Ln dés, tous à 1</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message numerus="yes">
        <source>Re-roll for %Ln Karma: %1 more, %2 in all; %3 Karma left</source>
        <extracomment>&quot;Re-roll for 2 Karma: 1 more, 4 in all; 3 Karma left&quot;.</extracomment>
        <translation>
            <numerusform>Relance pour %Ln karma : %1 de plus, %2 en tout ; il reste %3 karma</numerusform>
            <numerusform>Relance pour %Ln karma : %1 de plus, %2 en tout ; il reste %3 karma</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 — acts in no pass</source>
        <extracomment>Initiative: &quot;23 - acts at 23, 13, 3&quot;.</extracomment>
        <translation>%1 — n’agit à aucune passe</translation>
    </message>
    <message>
        <source>%1 — acts at %2</source>
        <translation>%1 — agit à %2</translation>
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
        <translation>Exporter le personnage</translation>
    </message>
    <message>
        <source>Characters (*.json)</source>
        <translation>Personnages (*.json)</translation>
    </message>
    <message>
        <source>The character could not be written to %1: %2</source>
        <translation>Le personnage n’a pas pu être écrit dans %1 : %2</translation>
    </message>
    <message>
        <source>Import a Character</source>
        <translation>Importer un personnage</translation>
    </message>
    <message>
        <source>%1 was not imported: %2</source>
        <translation>%1 n’a pas été importé : %2</translation>
    </message>
    <message>
        <source>Ne&amp;w Character…</source>
        <translation>&amp;Nouveau personnage…</translation>
    </message>
    <message>
        <source>Remove Test</source>
        <translation>Retirer le test</translation>
    </message>
    <message>
        <source>Modi&amp;fiers of the test:</source>
        <translation>Modificate&amp;urs du test :</translation>
    </message>
    <message>
        <source>I&amp;nitiative dice:</source>
        <translation>Dés d’initiativ&amp;e :</translation>
    </message>
    <message>
        <source>Roll Initiati&amp;ve</source>
        <translation>Lancer l’initiati&amp;ve</translation>
    </message>
    <message>
        <source>Odds…</source>
        <translation>Chances…</translation>
    </message>
    <message>
        <source>The odds of the test as it stands (Ctrl+O)</source>
        <translation>Les chances du test tel qu’il est (Ctrl+O)</translation>
    </message>
    <message>
        <source>There is no character to export.</source>
        <translation>Il n’y a aucun personnage à exporter.</translation>
    </message>
    <message>
        <source>Remove Pool</source>
        <translation>Retirer la réserve</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Seuil</translation>
    </message>
    <message>
        <source>Result of the test</source>
        <translation>Résultat du test</translation>
    </message>
    <message>
        <source>Initiative</source>
        <translation>Initiative</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Remarque</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>There is no character yet: make one with New Character, or import one.</source>
        <translation>Il n’y a encore aucun personnage : créez-en un avec Nouveau personnage, ou importez-en un.</translation>
    </message>
    <message>
        <source>Target %1: %2</source>
        <extracomment>Heard as a modifier is ticked: the new target, then its sum.</extracomment>
        <translation>Seuil %1 : %2</translation>
    </message>
    <message>
        <source>Dice from the pool lowered to %1: that is what is left of %2.</source>
        <translation>Dés de la réserve ramenés à %1 : c’est ce qu’il reste de %2.</translation>
    </message>
    <message>
        <source>Changes to the characters wait for the roll log, which another program is using: they are kept once the log has kept the last roll.</source>
        <translation>Les modifications des personnages attendent le journal des lancers, qu’un autre programme utilise : elles seront gardées dès que le journal aura gardé le dernier lancer.</translation>
    </message>
    <message>
        <source>Karma Pool</source>
        <translation>Réserve de karma</translation>
    </message>
    <message>
        <source>%1 is made, with an empty Combat Pool and Karma Pool: set their sizes in Pools, and add tests.</source>
        <translation>%1 est créé, avec une réserve de combat et une réserve de karma vides : réglez leur taille dans Réserves, et ajoutez des tests.</translation>
    </message>
    <message>
        <source>Does %1 pay for re-rolls with Karma?</source>
        <translation>%1 paie-t-elle les relances avec le karma ?</translation>
    </message>
    <message numerus="yes">
        <source>%1 cannot pay: this re-roll costs %Ln points; %2 left.</source>
        <translation>
            <numerusform>%1 ne suffit pas : cette relance coûte %Ln point, et il en reste %2.</numerusform>
            <numerusform>%1 ne suffit pas : cette relance coûte %Ln points, et il en reste %2.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 has no Karma Pool to pay for a re-roll.</source>
        <translation>%1 n’a pas de réserve de karma pour payer une relance.</translation>
    </message>
    <message>
        <source>%1 was exported to %2.</source>
        <translation>%1 a été exporté vers %2.</translation>
    </message>
    <message>
        <source>%1 was imported.</source>
        <translation>%1 a été importé.</translation>
    </message>
    <message>
        <source>%1 is added to the tests, and shown.</source>
        <translation>%1 est ajouté aux tests, et affiché.</translation>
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
        <translation>Lance les dés pour Shadowrun et d&apos;autres jeux de rôle sur table. Le menu principal
ouvre la fenêtre des jets basiques (dés à six faces contre un seuil, selon la règle
du six), celle des jets normaux (tout mélange de d2 à d100) et celle des jets
spéciaux (test opposé, duel de succès, test ouvert, test de réussite et initiative).

Les options de la boîte à outils, comme -platform et -style, sont aussi acceptées.</translation>
    </message>
    <message>
        <source>Shows this help and ends.</source>
        <translation>Affiche cette aide et termine.</translation>
    </message>
    <message>
        <source>Shows the version and ends.</source>
        <translation>Affiche la version et termine.</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Argument inattendu &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Opens the roll log beside the main menu.</source>
        <translation>Ouvre le journal des lancers à côté du menu principal.</translation>
    </message>
    <message>
        <source>Opens the Character window beside the main menu.</source>
        <translation>Ouvre la fenêtre Personnage à côté du menu principal.</translation>
    </message>
    <message>
        <source>The toolkit&apos;s plugin for Wayland is not installed: install the Debian package qt6-wayland (sudo apt install qt6-wayland), or start it under X11.</source>
        <translation>Le greffon Wayland de la boîte à outils n’est pas installé : installez le paquet Debian qt6-wayland (sudo apt install qt6-wayland), ou lancez-le sous X11.</translation>
    </message>
    <message>
        <source>The toolkit&apos;s platform plugin &quot;%1&quot; is not installed in %2.</source>
        <translation>Le greffon de plateforme « %1 » de la boîte à outils n’est pas installé dans %2.</translation>
    </message>
    <message>
        <source>Opens the Table window, which posts every press to the group&apos;s chat.</source>
        <translation>Ouvre la fenêtre Table, qui publie chaque lancer dans la discussion du groupe.</translation>
    </message>
    <message>
        <source>No display answers at %1. Start it in a graphical session, or as &apos;xvfb-run -a %2&apos; (xvfb-run is in the Debian package xvfb, and needs xauth).</source>
        <translation>Aucun affichage ne répond à %1. Lancez-le dans une session graphique, ou avec « xvfb-run -a %2 » (xvfb-run est dans le paquet Debian xvfb et a besoin de xauth).</translation>
    </message>
    <message>
        <source>No graphical session: neither DISPLAY nor WAYLAND_DISPLAY is set. Without one, start it as &apos;xvfb-run -a %1&apos; (xvfb-run is in the Debian package xvfb, and needs xauth).</source>
        <translation>Pas de session graphique : ni DISPLAY ni WAYLAND_DISPLAY n’est défini. Sans elle, lancez-le avec « xvfb-run -a %1 » (xvfb-run est dans le paquet Debian xvfb et a besoin de xauth).</translation>
    </message>
    <message>
        <source>Opens the Statistics window: your luck and your dice&apos;s fairness.</source>
        <translation>Ouvre la fenêtre Statistiques : votre chance et l’équité de vos dés.</translation>
    </message>
</context>
<context>
    <name>DiceNeededModel</name>
    <message numerus="yes">
        <source>%Ln dice</source>
        <translation>
            <numerusform>%Ln dé</numerusform>
            <numerusform>%Ln dés</numerusform>
        </translation>
    </message>
    <message>
        <source>none</source>
        <extracomment>No pool of dice reaches the chance.</extracomment>
        <translation>aucun</translation>
    </message>
    <message numerus="yes">
        <source>%Ln successes</source>
        <translation>
            <numerusform>%Ln succès</numerusform>
            <numerusform>%Ln succès</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, %2 chance: %3</source>
        <extracomment>A cell of the dice needed read aloud: &quot;2 successes, 80.0% chance: 5 dice&quot;.</extracomment>
        <translation>%1, chance de %2&#xa0;: %3</translation>
    </message>
</context>
<context>
    <name>LogExport</name>
    <message>
        <source>The roll log could not be written to %1: %2</source>
        <translation>Le journal des lancers n’a pas pu être écrit dans %1 : %2</translation>
    </message>
    <message>
        <source>The export was cancelled; no file was written.</source>
        <translation>L’export a été annulé ; aucun fichier n’a été écrit.</translation>
    </message>
    <message numerus="yes">
        <source>%Ln presses written to %1.</source>
        <translation>
            <numerusform>%Ln lancer écrit dans %1.</numerusform>
            <numerusform>%Ln lancers écrits dans %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>The roll log could not be written to %1: the disk is full.</source>
        <translation>Le journal des lancers n’a pas pu être écrit dans %1 : le disque est plein.</translation>
    </message>
</context>
<context>
    <name>LogFile</name>
    <message>
        <source>%1 was written by a newer version of this program and is left as it was.</source>
        <translation>%1 a été écrit par une version plus récente de ce programme et reste tel quel.</translation>
    </message>
    <message>
        <source>%1 is not a roll log and is left as it was.</source>
        <translation>%1 n’est pas un journal des lancers et reste tel quel.</translation>
    </message>
    <message>
        <source>Presses are not being kept: the folder %1 cannot be made.</source>
        <translation>Les lancers ne sont pas gardés : le dossier %1 ne peut pas être créé.</translation>
    </message>
    <message>
        <source>Presses are not being kept: the folder %1 cannot be written.</source>
        <translation>Les lancers ne sont pas gardés : le dossier %1 n’est pas accessible en écriture.</translation>
    </message>
    <message>
        <source>Presses are not being kept: the file %1 is read-only.</source>
        <translation>Les lancers ne sont pas gardés : le fichier %1 est en lecture seule.</translation>
    </message>
    <message>
        <source>Presses are not being kept: the disk is full.</source>
        <translation>Les lancers ne sont pas gardés : le disque est plein.</translation>
    </message>
    <message>
        <source>Presses are not being kept: another program is using the roll log.</source>
        <translation>Les lancers ne sont pas gardés : un autre programme utilise le journal des lancers.</translation>
    </message>
    <message>
        <source>Presses are not being kept: the disk could not be written.</source>
        <translation>Les lancers ne sont pas gardés : le disque n’a pas pu être écrit.</translation>
    </message>
    <message>
        <source>Presses are not being kept: the roll log could not be written.</source>
        <translation>Les lancers ne sont pas gardés : le journal des lancers n’a pas pu être écrit.</translation>
    </message>
    <message>
        <source>Details: %1</source>
        <translation>Détails : %1</translation>
    </message>
    <message>
        <source>The roll log was damaged: it was set aside as %1 and a new log begun.</source>
        <translation>Le journal des lancers était endommagé : il a été mis de côté sous le nom %1 et un nouveau journal a été commencé.</translation>
    </message>
    <message>
        <source>Presses are not being kept: %1 is a symbolic link, and the log is kept only in a file of its own.</source>
        <translation>Les lancers ne sont pas gardés : %1 est un lien symbolique, et le journal n’est gardé que dans un fichier à lui.</translation>
    </message>
    <message>
        <source>Presses are not being kept: %1</source>
        <translation>Les lancers ne sont pas gardés : %1</translation>
    </message>
    <message>
        <source>The roll log&apos;s journal could not be read: it was set aside as %1, with the presses it held.</source>
        <translation>Le journal de transactions du journal des lancers était illisible : il a été mis de côté sous le nom %1, avec les lancers qu’il contenait.</translation>
    </message>
    <message>
        <source>Presses are not being kept: %1 was written by a newer version of this program and is left as it was.</source>
        <translation>Les lancers ne sont pas gardés : %1 a été écrit par une version plus récente de ce programme et reste tel quel.</translation>
    </message>
    <message>
        <source>Presses are not being kept: another program held the roll log as this program ended.</source>
        <translation>Les lancers ne sont pas gardés : un autre programme tenait le journal des lancers quand ce programme s’est terminé.</translation>
    </message>
    <message numerus="yes">
        <source>%n presses not yet posted to the table were dropped to keep the roll log within its size limit.</source>
        <translation>
            <numerusform>%n lancer pas encore publié à la table a été supprimé pour garder le journal des lancers dans sa taille limite.</numerusform>
            <numerusform>%n lancers pas encore publiés à la table ont été supprimés pour garder le journal des lancers dans sa taille limite.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is a folder, not a roll log, and is left as it was.</source>
        <translation>%1 est un dossier, pas un journal des lancers, et reste tel quel.</translation>
    </message>
    <message>
        <source>The presses left waiting at the last end could not be read: they were set aside as %1.</source>
        <translation>Les lancers laissés en attente à la dernière fermeture n’ont pas pu être lus : ils ont été mis de côté sous le nom %1.</translation>
    </message>
    <message numerus="yes">
        <source>%n press(es) from the last session were written to the log.</source>
        <translation>
            <numerusform>%n lancer de la dernière session a été écrit dans le journal.</numerusform>
            <numerusform>%n lancers de la dernière session ont été écrits dans le journal.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The Clear Log asked for in the last session deleted %n press(es).</source>
        <translation>
            <numerusform>L’effacement du journal demandé lors de la dernière session a supprimé %n lancer.</numerusform>
            <numerusform>L’effacement du journal demandé lors de la dernière session a supprimé %n lancers.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LogReader</name>
    <message>
        <source>This press could not be read.</source>
        <translation>Ce lancer n’a pas pu être lu.</translation>
    </message>
</context>
<context>
    <name>MenuWindow</name>
    <message>
        <source>&amp;Basic Shadowrun Dice Rolls</source>
        <translation>Jets &amp;basiques Shadowrun</translation>
    </message>
    <message>
        <source>This includes the basic X number 6 sided dice verses a target number.  The program will roll the dice using the rule of 6 and determin how many succsess you have.</source>
        <translation>Un nombre de dés à six faces contre un seuil. Le programme lance les dés selon la règle du six et compte vos succès.</translation>
    </message>
    <message>
        <source>&amp;Special Shadowrun Dice Rolls</source>
        <translation>Jets &amp;spéciaux Shadowrun</translation>
    </message>
    <message>
        <source>This includes some more advanced rolls for such things as role contests, opposed rolls etc...</source>
        <translation>Des jets plus avancés, comme les duels de succès, les tests opposés, etc.</translation>
    </message>
    <message>
        <source>&amp;Normal Dice Rolls</source>
        <translation>Jets &amp;normaux</translation>
    </message>
    <message>
        <source>This has an assortment of rolls that are usable for many games.</source>
        <translation>Un assortiment de jets utiles pour de nombreux jeux.</translation>
    </message>
    <message>
        <source>By: Tarnwick</source>
        <translation>Par&#xa0;: Tarnwick</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>É&amp;dition</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Clear Form</source>
        <translation>&amp;Effacer le formulaire</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>À &amp;propos</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Kestrovane is freeware: share it freely, but never sell it. Write to %1</source>
        <translation>Kestrovane est un gratuiciel&#xa0;: partagez-le librement, mais ne le vendez jamais. Écrivez à %1</translation>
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
        <translation>Il n’y a aucun test auquel ajouter un modificateur.</translation>
    </message>
    <message numerus="yes">
        <source>A list holds at most %n modifiers.</source>
        <translation>
            <numerusform>Une liste contient au plus %n modificateur.</numerusform>
            <numerusform>Une liste contient au plus %n modificateurs.</numerusform>
        </translation>
    </message>
    <message>
        <source>A modifier is from %1 to %2.</source>
        <translation>Un modificateur va de %1 à %2.</translation>
    </message>
    <message>
        <source>Modifier</source>
        <translation>Modificateur</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valeur</translation>
    </message>
    <message>
        <source>%1, counts</source>
        <extracomment>A modifier&apos;s cell as a screen reader reads it: &quot;Smartlink, counts&quot;.</extracomment>
        <translation>%1, compte</translation>
    </message>
    <message>
        <source>%1, does not count</source>
        <translation>%1, ne compte pas</translation>
    </message>
</context>
<context>
    <name>NormalWindow</name>
    <message>
        <source>Sides</source>
        <translation>Faces</translation>
    </message>
    <message>
        <source>Num Dice</source>
        <translation>Dés</translation>
    </message>
    <message>
        <source>Highest</source>
        <translation>Max.</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Dice Roll List</source>
        <translation>Dés lancés</translation>
    </message>
    <message>
        <source>Num Dice of 2-sided dice</source>
        <translation>Nombre de d2</translation>
    </message>
    <message>
        <source>Highest of 2-sided dice</source>
        <translation>Maximum des d2</translation>
    </message>
    <message>
        <source>Total of 2-sided dice</source>
        <translation>Total des d2</translation>
    </message>
    <message>
        <source>Num Dice of 4-sided dice</source>
        <translation>Nombre de d4</translation>
    </message>
    <message>
        <source>Highest of 4-sided dice</source>
        <translation>Maximum des d4</translation>
    </message>
    <message>
        <source>Total of 4-sided dice</source>
        <translation>Total des d4</translation>
    </message>
    <message>
        <source>Num Dice of 6-sided dice</source>
        <translation>Nombre de d6</translation>
    </message>
    <message>
        <source>Highest of 6-sided dice</source>
        <translation>Maximum des d6</translation>
    </message>
    <message>
        <source>Total of 6-sided dice</source>
        <translation>Total des d6</translation>
    </message>
    <message>
        <source>Num Dice of 8-sided dice</source>
        <translation>Nombre de d8</translation>
    </message>
    <message>
        <source>Highest of 8-sided dice</source>
        <translation>Maximum des d8</translation>
    </message>
    <message>
        <source>Total of 8-sided dice</source>
        <translation>Total des d8</translation>
    </message>
    <message>
        <source>Num Dice of 10-sided dice</source>
        <translation>Nombre de d10</translation>
    </message>
    <message>
        <source>Highest of 10-sided dice</source>
        <translation>Maximum des d10</translation>
    </message>
    <message>
        <source>Total of 10-sided dice</source>
        <translation>Total des d10</translation>
    </message>
    <message>
        <source>Num Dice of 12-sided dice</source>
        <translation>Nombre de d12</translation>
    </message>
    <message>
        <source>Highest of 12-sided dice</source>
        <translation>Maximum des d12</translation>
    </message>
    <message>
        <source>Total of 12-sided dice</source>
        <translation>Total des d12</translation>
    </message>
    <message>
        <source>Num Dice of 20-sided dice</source>
        <translation>Nombre de d20</translation>
    </message>
    <message>
        <source>Highest of 20-sided dice</source>
        <translation>Maximum des d20</translation>
    </message>
    <message>
        <source>Total of 20-sided dice</source>
        <translation>Total des d20</translation>
    </message>
    <message>
        <source>Num Dice of 100-sided dice</source>
        <translation>Nombre de d100</translation>
    </message>
    <message>
        <source>Highest of 100-sided dice</source>
        <translation>Maximum des d100</translation>
    </message>
    <message>
        <source>Total of 100-sided dice</source>
        <translation>Total des d100</translation>
    </message>
    <message>
        <source>Dice rolls of 2-sided dice</source>
        <translation>Jets des d2</translation>
    </message>
    <message>
        <source>Dice rolls of 4-sided dice</source>
        <translation>Jets des d4</translation>
    </message>
    <message>
        <source>Dice rolls of 6-sided dice</source>
        <translation>Jets des d6</translation>
    </message>
    <message>
        <source>Dice rolls of 8-sided dice</source>
        <translation>Jets des d8</translation>
    </message>
    <message>
        <source>Dice rolls of 10-sided dice</source>
        <translation>Jets des d10</translation>
    </message>
    <message>
        <source>Dice rolls of 12-sided dice</source>
        <translation>Jets des d12</translation>
    </message>
    <message>
        <source>Dice rolls of 20-sided dice</source>
        <translation>Jets des d20</translation>
    </message>
    <message>
        <source>Dice rolls of 100-sided dice</source>
        <translation>Jets des d100</translation>
    </message>
    <message>
        <source>Overall</source>
        <translation>Global</translation>
    </message>
    <message>
        <source>Highest overall</source>
        <translation>Maximum d&apos;ensemble</translation>
    </message>
    <message>
        <source>Total overall</source>
        <translation>Total d&apos;ensemble</translation>
    </message>
    <message>
        <source>Roll</source>
        <translation>Lancer</translation>
    </message>
    <message>
        <source>Reroll Maximum Rolls</source>
        <translation>Relancer les maximums</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Normal Dice Rolls</source>
        <translation>Jets normaux</translation>
    </message>
    <message>
        <source>Overall total %1, highest %2</source>
        <translation>Total d&apos;ensemble %1, maximum %2</translation>
    </message>
</context>
<context>
    <name>OddsModel</name>
    <message>
        <source>Exactly</source>
        <translation>Exactement</translation>
    </message>
    <message>
        <source>At least</source>
        <translation>Au moins</translation>
    </message>
    <message>
        <source>Difference</source>
        <translation>Écart</translation>
    </message>
    <message>
        <source>Highest die</source>
        <translation>Dé le plus haut</translation>
    </message>
    <message>
        <source>Sum</source>
        <translation>Somme</translation>
    </message>
    <message>
        <source>Successes</source>
        <translation>Succès</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1&#x202f;%</translation>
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
            <numerusform>%Ln succès</numerusform>
            <numerusform>%Ln succès</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, exactly: %2</source>
        <extracomment>A cell of the odds read aloud: &quot;2 successes, exactly: 23.4%&quot;.</extracomment>
        <translation>%1, exactement&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1, at least: %2</source>
        <extracomment>A cell of the odds read aloud: &quot;2 successes, at least: 45.1%&quot;.</extracomment>
        <translation>%1, au moins&#xa0;: %2</translation>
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
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Odds: %1</source>
        <translation>Chances : %1</translation>
    </message>
    <message>
        <source>Figures of the odds</source>
        <translation>Chiffres des chances</translation>
    </message>
    <message>
        <source>Chart of the odds</source>
        <translation>Graphique des chances</translation>
    </message>
    <message>
        <source>The entries roll nothing as they stand.</source>
        <translation>Avec ces entrées, rien n’est lancé.</translation>
    </message>
    <message>
        <source>Opposed test: attribute 1 is %1, attribute 2 is %2.</source>
        <translation>Test opposé : attribut 1 à %1, attribut 2 à %2.</translation>
    </message>
    <message>
        <source>Success contest: attributes %1 and %2, targets %3 and %4.</source>
        <translation>Duel de succès : attributs %1 et %2, seuils %3 et %4.</translation>
    </message>
    <message>
        <source>Character 1 wins: %1. Tie: %2. Character 2 wins: %3. Mean difference: %4.</source>
        <translation>Personnage 1 gagne : %1. Égalité : %2. Personnage 2 gagne : %3. Écart moyen : %4.</translation>
    </message>
    <message>
        <source>The chance of each highest die, and of that or higher.</source>
        <translation>La chance de chaque dé le plus haut, et celle de l’atteindre ou de le dépasser.</translation>
    </message>
    <message>
        <source>Mean sum: %1.</source>
        <translation>Somme moyenne : %1.</translation>
    </message>
    <message>
        <source>Expected successes: %1. Every die a 1: %2.</source>
        <translation>Succès attendus : %1. Tous les dés à 1 : %2.</translation>
    </message>
    <message>
        <source>No chart: the entries roll nothing as they stand.</source>
        <translation>Pas de graphique : avec ces entrées, rien n’est lancé.</translation>
    </message>
    <message>
        <source>Exactly</source>
        <translation>Exactement</translation>
    </message>
    <message>
        <source>At least</source>
        <translation>Au moins</translation>
    </message>
    <message>
        <source>Bars: the chance of exactly each value from %1 to %2; line: the chance of at least it. The most likely is %3, at %4.</source>
        <translation>Barres : la chance d’obtenir exactement chaque valeur de %1 à %2 ; ligne : celle d’obtenir au moins cette valeur. La plus probable est %3, à %4.</translation>
    </message>
    <message>
        <source>Dice &amp;needed for at least so many successes:</source>
        <translation>Dés &amp;nécessaires pour au moins autant de succès :</translation>
    </message>
    <message>
        <source>Dice needed</source>
        <translation>Dés nécessaires</translation>
    </message>
    <message numerus="yes">
        <source>Open test with %Ln dice.</source>
        <translation>
            <numerusform>Test ouvert avec %Ln dé.</numerusform>
            <numerusform>Test ouvert avec %Ln dés.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Initiative with %Ln dice.</source>
        <translation>
            <numerusform>Initiative avec %Ln dé.</numerusform>
            <numerusform>Initiative avec %Ln dés.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln dice against target %1.</source>
        <translation>
            <numerusform>%Ln dé contre le seuil %1.</numerusform>
            <numerusform>%Ln dés contre le seuil %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Exactly, %</source>
        <extracomment>The bars&apos; axis: the chance of exactly each value, in percent.</extracomment>
        <translation>Exactement, %</translation>
    </message>
    <message>
        <source>At least, %</source>
        <extracomment>The line&apos;s axis: the chance of at least each value, in percent.</extracomment>
        <translation>Au moins, %</translation>
    </message>
    <message>
        <source>The chart shows %1 to %2; the table has every value from %3 to %4.</source>
        <translation>Le graphique montre %1 à %2 ; le tableau a chaque valeur de %3 à %4.</translation>
    </message>
    <message>
        <source>Open test with no dice: the count is below 0.</source>
        <translation>Test ouvert sans dé : le nombre est inférieur à 0.</translation>
    </message>
    <message>
        <source>Initiative with no dice: the count is below 0.</source>
        <translation>Initiative sans dé : le nombre est inférieur à 0.</translation>
    </message>
    <message>
        <source>No dice against target %1: the count is below 0.</source>
        <translation>Aucun dé contre le seuil %1 : le nombre est inférieur à 0.</translation>
    </message>
</context>
<context>
    <name>PoolModel</name>
    <message>
        <source>There is a pool named %1 already.</source>
        <translation>Il y a déjà une réserve nommée %1.</translation>
    </message>
    <message>
        <source>There is no character to add a pool to.</source>
        <translation>Il n’y a aucun personnage auquel ajouter une réserve.</translation>
    </message>
    <message numerus="yes">
        <source>A character has at most %n pools.</source>
        <translation>
            <numerusform>Un personnage a au plus %n réserve.</numerusform>
            <numerusform>Un personnage a au plus %n réserves.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>A pool holds from 0 to %n dice.</source>
        <translation>
            <numerusform>Une réserve contient de 0 à %n dé.</numerusform>
            <numerusform>Une réserve contient de 0 à %n dés.</numerusform>
        </translation>
    </message>
    <message>
        <source>Pays for re-rolls with Karma.</source>
        <translation>Paie les relances avec le karma.</translation>
    </message>
    <message>
        <source>Every turn</source>
        <translation>Chaque tour</translation>
    </message>
    <message>
        <source>By hand</source>
        <translation>À la main</translation>
    </message>
    <message>
        <source>What is left of %1 was lowered to %2, its new size.</source>
        <translation>Le reste de %1 a été ramené à %2, sa nouvelle taille.</translation>
    </message>
    <message numerus="yes">
        <source>%1 holds %Ln dice: what is left is from 0 to %2.</source>
        <translation>
            <numerusform>%1 contient %Ln dé : le reste va de 0 à %2.</numerusform>
            <numerusform>%1 contient %Ln dés : le reste va de 0 à %2.</numerusform>
        </translation>
    </message>
    <message>
        <source>Pool</source>
        <translation>Réserve</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Reste</translation>
    </message>
    <message>
        <source>Refreshed</source>
        <translation>Remplissage</translation>
    </message>
</context>
<context>
    <name>PostAddress</name>
    <message>
        <source>That is not a web address: it begins with https:// and names a server.</source>
        <translation>Ce n&apos;est pas une adresse web : elle commence par https:// et nomme un serveur.</translation>
    </message>
    <message>
        <source>The address carries a name or password before the server; give the address without it.</source>
        <translation>L&apos;adresse porte un nom ou un mot de passe avant le serveur ; donnez-la sans.</translation>
    </message>
    <message>
        <source>Only https:// addresses are posted to, so that nothing leaves this computer unencrypted; http:// is for this computer alone.</source>
        <translation>Seules les adresses https:// reçoivent les publications, pour que rien ne quitte cet ordinateur sans chiffrement ; http:// est réservé à cet ordinateur.</translation>
    </message>
</context>
<context>
    <name>PressText</name>
    <message>
        <source>Basic Shadowrun Rolls</source>
        <translation>Jets basiques Shadowrun</translation>
    </message>
    <message>
        <source>Normal Dice Rolls</source>
        <translation>Jets normaux</translation>
    </message>
    <message>
        <source>Special Shadowrun Rolls</source>
        <translation>Jets spéciaux Shadowrun</translation>
    </message>
    <message>
        <source>Opposed Test</source>
        <translation>Test opposé</translation>
    </message>
    <message>
        <source>Success Contest</source>
        <translation>Duel de succès</translation>
    </message>
    <message>
        <source>Open Test</source>
        <translation>Test ouvert</translation>
    </message>
    <message>
        <source>Success Test</source>
        <translation>Test de réussite</translation>
    </message>
    <message>
        <source>Initiative</source>
        <translation>Initiative</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>%1, maximums rolled again</source>
        <translation>%1, maximums relancés</translation>
    </message>
    <message>
        <source>Attribute 1: %1, attribute 2: %2</source>
        <translation>Attribut 1 : %1, attribut 2 : %2</translation>
    </message>
    <message>
        <source>Attribute 1: %1, attribute 2: %2, target 1: %3, target 2: %4</source>
        <translation>Attribut 1 : %1, attribut 2 : %2, seuil 1 : %3, seuil 2 : %4</translation>
    </message>
    <message numerus="yes">
        <source>%Ln dice, target %1</source>
        <translation>
            <numerusform>%Ln dé, seuil %1</numerusform>
            <numerusform>%Ln dés, seuil %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln dice</source>
        <translation>
            <numerusform>%Ln dé</numerusform>
            <numerusform>%Ln dés</numerusform>
        </translation>
    </message>
    <message>
        <source>Overall total %1, highest %2</source>
        <translation>Total général %1, plus haut %2</translation>
    </message>
    <message numerus="yes">
        <source>A tie at %Ln successes each</source>
        <translation>
            <numerusform>Égalité à %Ln succès chacun</numerusform>
            <numerusform>Égalité à %Ln succès chacun</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Character %1 wins with %Ln successes, %2 more</source>
        <translation>
            <numerusform>Le perso. %1 gagne avec %Ln succès, %2 de plus</numerusform>
            <numerusform>Le perso. %1 gagne avec %Ln succès, %2 de plus</numerusform>
        </translation>
    </message>
    <message>
        <source>Highest die %1</source>
        <translation>Dé le plus haut %1</translation>
    </message>
    <message>
        <source>Total %1</source>
        <translation>Total %1</translation>
    </message>
    <message numerus="yes">
        <source>%Ln successes</source>
        <translation>
            <numerusform>%Ln succès</numerusform>
            <numerusform>%Ln succès</numerusform>
        </translation>
    </message>
    <message>
        <source>Re-roll: %1</source>
        <translation>Relance : %1</translation>
    </message>
    <message>
        <source>%1 (every one a 1)</source>
        <translation>%1 (tous à 1)</translation>
    </message>
    <message>
        <source>Dice</source>
        <translation>Dés</translation>
    </message>
    <message>
        <source>Character 1</source>
        <translation>Perso. 1</translation>
    </message>
    <message>
        <source>Character 2</source>
        <translation>Perso. 2</translation>
    </message>
    <message>
        <source>Character</source>
        <translation>Personnage</translation>
    </message>
    <message numerus="yes">
        <source>Reaction %1, %Ln dice</source>
        <translation>
            <numerusform>Réaction %1, %Ln dé</numerusform>
            <numerusform>Réaction %1, %Ln dés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 for %Ln Karma</source>
        <translation>
            <numerusform>%1 pour %Ln karma</numerusform>
            <numerusform>%1 pour %Ln karma</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 — acts in no pass</source>
        <extracomment>Initiative: &quot;23 — acts at 23, 13, 3&quot;, as the Character window says it.</extracomment>
        <translation>%1 — n’agit à aucune passe</translation>
    </message>
    <message>
        <source>%1 — acts at %2</source>
        <translation>%1 — agit à %2</translation>
    </message>
    <message numerus="yes">
        <source>%Ln more successes, %1 in all</source>
        <extracomment>A re-roll: &quot;4 more successes, 9 in all&quot;.</extracomment>
        <translation>
            <numerusform>%Ln succès de plus, %1 en tout</numerusform>
            <numerusform>%Ln succès de plus, %1 en tout</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Re-roll for %Ln Karma: %1</source>
        <translation>
            <numerusform>Relance pour %Ln karma : %1</numerusform>
            <numerusform>Relance pour %Ln karma : %1</numerusform>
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
        <translation>%1, jamais sous %2 : %2</translation>
    </message>
    <message>
        <source>%1, at most %2: %2</source>
        <extracomment>The sum passed the largest target: &quot;32000 + 1000, at most 32767: 32767&quot;.</extracomment>
        <translation>%1, au plus %2 : %2</translation>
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
        <translation>Heure</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Fenêtre</translation>
    </message>
    <message>
        <source>Entries</source>
        <translation>Entrées</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Résultat</translation>
    </message>
    <message>
        <source>Reading…</source>
        <extracomment>A row of the roll log still being read.</extracomment>
        <translation>Lecture…</translation>
    </message>
    <message>
        <source>Posted</source>
        <translation>Publié</translation>
    </message>
</context>
<context>
    <name>ResultList</name>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Tout sélectionner</translation>
    </message>
</context>
<context>
    <name>RollLogWindow</name>
    <message>
        <source>&amp;Keep a log of every press</source>
        <translation>&amp;Garder un journal de chaque lancer</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
    <message>
        <source>&amp;Export…</source>
        <translation>&amp;Exporter…</translation>
    </message>
    <message>
        <source>C&amp;lear Log</source>
        <translation>&amp;Vider le journal</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Roll Log</source>
        <translation>Journal des lancers</translation>
    </message>
    <message>
        <source>Presses</source>
        <translation>Lancers</translation>
    </message>
    <message>
        <source>Dice of the picked press</source>
        <translation>Dés du lancer choisi</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Export…</source>
        <translation>Exporter…</translation>
    </message>
    <message>
        <source>Presses are not being kept: the log is turned off.</source>
        <translation>Les lancers ne sont pas gardés : le journal est désactivé.</translation>
    </message>
    <message>
        <source>Every press is kept in %1.</source>
        <translation>Chaque lancer est gardé dans %1.</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Fichiers CSV (*.csv)</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>Fichiers texte (*.txt)</translation>
    </message>
    <message>
        <source>Export the Picked Presses</source>
        <translation>Exporter les lancers choisis</translation>
    </message>
    <message>
        <source>Export the Roll Log</source>
        <translation>Exporter le journal des lancers</translation>
    </message>
    <message>
        <source>Clear Log</source>
        <translation>Vider le journal</translation>
    </message>
    <message>
        <source>Delete every press in the roll log? This cannot be undone.</source>
        <translation>Supprimer tous les lancers du journal ? Cela ne peut pas être annulé.</translation>
    </message>
    <message>
        <source>Cancel E&amp;xport</source>
        <translation>Annuler l’e&amp;xport</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message numerus="yes">
        <source>%Ln presses waiting to be kept: another program is using the roll log. They are written as soon as it lets go.</source>
        <translation>
            <numerusform>%Ln lancer attend d’être gardé : un autre programme utilise le journal des lancers. Il sera écrit dès que celui-ci le libère.</numerusform>
            <numerusform>%Ln lancers attendent d’être gardés : un autre programme utilise le journal des lancers. Ils seront écrits dès que celui-ci le libère.</numerusform>
        </translation>
    </message>
    <message>
        <source>Which presses should be written?</source>
        <translation>Quels lancers faut-il écrire ?</translation>
    </message>
    <message>
        <source>&amp;All Presses</source>
        <translation>&amp;Tous les lancers</translation>
    </message>
    <message>
        <source>&amp;Picked Presses</source>
        <translation>Lancers &amp;choisis</translation>
    </message>
    <message numerus="yes">
        <source>Presses are kept in %1 again; %Ln earlier presses were not kept.</source>
        <translation>
            <numerusform>Les lancers sont de nouveau gardés dans %1 ; %Ln lancer précédent n’a pas été gardé.</numerusform>
            <numerusform>Les lancers sont de nouveau gardés dans %1 ; %Ln lancers précédents n’ont pas été gardés.</numerusform>
        </translation>
    </message>
    <message>
        <source>No press has been kept yet; the roll log is open in %1.</source>
        <translation>Aucun lancer gardé pour l’instant ; le journal des lancers %1 est ouvert.</translation>
    </message>
    <message>
        <source>No press has been kept yet.</source>
        <translation>Aucun lancer gardé pour l’instant.</translation>
    </message>
    <message numerus="yes">
        <source>%n press(es) cleared from the roll log.</source>
        <translation>
            <numerusform>%n lancer effacé du journal des lancers.</numerusform>
            <numerusform>%n lancers effacés du journal des lancers.</numerusform>
        </translation>
    </message>
    <message>
        <source>The roll log could not be cleared; its presses are as they were.</source>
        <translation>Le journal des lancers n’a pas pu être effacé ; ses lancers sont restés tels quels.</translation>
    </message>
    <message>
        <source>The roll log is cleared as soon as another program lets go of it; presses rolled from now on are kept.</source>
        <translation>Le journal des lancers sera effacé dès qu’un autre programme le libérera ; les lancers faits à partir de maintenant sont conservés.</translation>
    </message>
    <message>
        <source>Clearing the roll log…</source>
        <translation>Effacement du journal des lancers…</translation>
    </message>
    <message numerus="yes">
        <source>Delete every press in the roll log, with the %n post(s) to the table still waiting to be sent? This cannot be undone.</source>
        <translation>
            <numerusform>Supprimer tous les lancers du journal, avec le %n message pour la table encore en attente d’envoi ? Cette action est irréversible.</numerusform>
            <numerusform>Supprimer tous les lancers du journal, avec les %n messages pour la table encore en attente d’envoi ? Cette action est irréversible.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RollWindow</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>É&amp;dition</translation>
    </message>
    <message>
        <source>&amp;Menu</source>
        <translation>&amp;Menu</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Clear All</source>
        <translation>&amp;Tout effacer</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>À &amp;propos</translation>
    </message>
    <message>
        <source>Roll Log…</source>
        <translation>Journal des lancers…</translation>
    </message>
    <message>
        <source>Odds…</source>
        <translation>Chances…</translation>
    </message>
    <message>
        <source>Re-roll Failures</source>
        <translation>Relancer les échecs</translation>
    </message>
    <message>
        <source>Nothing to re-roll: nothing has been rolled yet.</source>
        <translation>Rien à relancer : rien n’a encore été lancé.</translation>
    </message>
    <message>
        <source>Nothing to re-roll: no die of the last press is below its target.</source>
        <translation>Rien à relancer : aucun dé du dernier lancer n’est sous son seuil.</translation>
    </message>
    <message numerus="yes">
        <source>%Ln dice, every one a 1</source>
        <translation>
            <numerusform>%Ln dé, tous à 1</numerusform>
            <numerusform>%Ln dés, tous à 1</numerusform>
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
            <numerusform>%Ln dé</numerusform>
            <numerusform>%Ln dés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln successes</source>
        <translation>
            <numerusform>%Ln succès</numerusform>
            <numerusform>%Ln succès</numerusform>
        </translation>
    </message>
    <message>
        <source>Re-roll: no more successes, every one a 1</source>
        <translation>Relance : pas de succès de plus, tous à 1</translation>
    </message>
    <message numerus="yes">
        <source>Re-roll: %Ln more successes, %1 in all</source>
        <translation>
            <numerusform>Relance : %Ln succès de plus, %1 en tout</numerusform>
            <numerusform>Relance : %Ln succès de plus, %1 en tout</numerusform>
        </translation>
    </message>
    <message>
        <source>Character…</source>
        <translation>Personnage…</translation>
    </message>
    <message>
        <source>Table…</source>
        <translation>Table…</translation>
    </message>
    <message>
        <source>Nothing to re-roll: this test&apos;s dice are not re-rolled.</source>
        <translation>Rien à relancer : les dés de ce test ne sont pas relancés.</translation>
    </message>
    <message>
        <source>Statistics…</source>
        <translation>Statistiques…</translation>
    </message>
</context>
<context>
    <name>StatisticsText</name>
    <message>
        <source>No press against a target is among these presses.</source>
        <translation>Aucun de ces lancers n’est contre un seuil.</translation>
    </message>
    <message numerus="yes">
        <source>%Ln successes where %1 were expected: luckier than %2 of evenings with these rolls.</source>
        <extracomment>&quot;63 successes where 58.2 were expected: luckier than 81.0% of evenings with these rolls.&quot;</extracomment>
        <translation>
            <numerusform>%Ln succès alors que %1 étaient attendus : plus chanceux que %2 des soirées avec ces lancers.</numerusform>
            <numerusform>%Ln succès alors que %1 étaient attendus : plus chanceux que %2 des soirées avec ces lancers.</numerusform>
        </translation>
    </message>
    <message>
        <source>No total of plain dice is among these presses.</source>
        <translation>Aucun de ces lancers n’est un total de dés simples.</translation>
    </message>
    <message numerus="yes">
        <source>Totals of %Ln where %1 were expected: luckier than %2 of evenings with these rolls.</source>
        <extracomment>&quot;Totals of 212 where 199.5 were expected: luckier than 74.2% of evenings with these rolls.&quot;</extracomment>
        <translation>
            <numerusform>Totaux de %Ln alors que %1 étaient attendus : plus chanceux que %2 des soirées avec ces lancers.</numerusform>
            <numerusform>Totaux de %Ln alors que %1 étaient attendus : plus chanceux que %2 des soirées avec ces lancers.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln presses looked at.</source>
        <translation>
            <numerusform>%Ln lancer examiné.</numerusform>
            <numerusform>%Ln lancers examinés.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln re-rolls whose first roll is no longer in the log are left out.</source>
        <translation>
            <numerusform>%Ln relance dont le premier lancer n’est plus au journal est laissée de côté.</numerusform>
            <numerusform>%Ln relances dont le premier lancer n’est plus au journal sont laissées de côté.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln presses with nothing chance decided are left out.</source>
        <translation>
            <numerusform>%Ln lancer où le hasard n’a rien décidé est laissé de côté.</numerusform>
            <numerusform>%Ln lancers où le hasard n’a rien décidé sont laissés de côté.</numerusform>
        </translation>
    </message>
    <message>
        <source>d%1</source>
        <extracomment>A kind of die: &quot;d6&quot;.</extracomment>
        <translation>d%1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>One face&apos;s count: &quot;6: 12&quot; for twelve sixes.</extracomment>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>&lt; %1</source>
        <translation>&lt; %1</translation>
    </message>
    <message>
        <source>Too few rolls to tell yet.</source>
        <translation>Trop peu de lancers pour en juger.</translation>
    </message>
    <message>
        <source>Nothing unusual: a fair die rolls like this.</source>
        <translation>Rien d’inhabituel : un dé équilibré tombe ainsi.</translation>
    </message>
    <message>
        <source>Unusual: a fair die rolls this unevenly about once in a hundred looks.</source>
        <translation>Inhabituel : un dé équilibré tombe aussi inégalement environ une fois sur cent.</translation>
    </message>
    <message>
        <source>Far from even: a fair die rolls this unevenly about once in a thousand looks.</source>
        <translation>Loin d’être égal : un dé équilibré tombe aussi inégalement environ une fois sur mille.</translation>
    </message>
    <message>
        <source>%1: %2; chi-square %3, p %4: %5</source>
        <extracomment>A line of copied figures: &quot;d6: 1: 3, 2: 4, ...; chi-square 2.10, p 0.835: Nothing unusual...&quot;</extracomment>
        <translation>%1 : %2 ; khi-deux %3, p %4 : %5</translation>
    </message>
</context>
<context>
    <name>StatisticsWindow</name>
    <message>
        <source>Statistics</source>
        <translation>Statistiques</translation>
    </message>
    <message>
        <source>Look at</source>
        <translation>Examiner</translation>
    </message>
    <message>
        <source>This &amp;evening</source>
        <translation>Cette &amp;soirée</translation>
    </message>
    <message>
        <source>&amp;Dates from</source>
        <translation>&amp;Dates du</translation>
    </message>
    <message>
        <source>t&amp;o</source>
        <translation>a&amp;u</translation>
    </message>
    <message>
        <source>E&amp;verything</source>
        <translation>&amp;Tout</translation>
    </message>
    <message>
        <source>&amp;Window:</source>
        <translation>&amp;Fenêtre :</translation>
    </message>
    <message>
        <source>C&amp;haracter:</source>
        <translation>&amp;Personnage :</translation>
    </message>
    <message>
        <source>&amp;Test:</source>
        <translation>T&amp;est :</translation>
    </message>
    <message>
        <source>&amp;Faces of each kind of die:</source>
        <translation>F&amp;aces de chaque sorte de dé :</translation>
    </message>
    <message>
        <source>&amp;Copy Figures</source>
        <translation>&amp;Copier les chiffres</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Du</translation>
    </message>
    <message>
        <source>Reading the roll log</source>
        <translation>Lecture du journal des lancers</translation>
    </message>
    <message>
        <source>p is the chance that fair dice roll their faces at least this unevenly. Looked at evening after evening, fair dice show a small p now and then by chance alone, so a die is called uneven only when p is very small, allowing for every kind of die shown.</source>
        <translation>p est la chance que des dés équilibrés tombent au moins aussi inégalement. Regardés soir après soir, des dés équilibrés montrent de temps en temps un petit p par le seul hasard : un dé n’est donc dit inégal que si p est très petit, compte tenu de chaque sorte de dé affichée.</translation>
    </message>
    <message>
        <source>Die</source>
        <translation>Dé</translation>
    </message>
    <message>
        <source>Rolls</source>
        <translation>Lancers</translation>
    </message>
    <message>
        <source>Faces</source>
        <translation>Faces</translation>
    </message>
    <message>
        <source>Chi-square</source>
        <translation>Khi-deux</translation>
    </message>
    <message>
        <source>p</source>
        <translation>p</translation>
    </message>
    <message>
        <source>Verdict</source>
        <translation>Verdict</translation>
    </message>
    <message>
        <source>Faces of each kind of die</source>
        <translation>Faces de chaque sorte de dé</translation>
    </message>
    <message>
        <source>%1, %2: %3</source>
        <translation>%1, %2 : %3</translation>
    </message>
    <message>
        <source>All windows</source>
        <translation>Toutes les fenêtres</translation>
    </message>
    <message>
        <source>All characters</source>
        <translation>Tous les personnages</translation>
    </message>
    <message>
        <source>All tests</source>
        <translation>Tous les tests</translation>
    </message>
    <message>
        <source>F&amp;igures</source>
        <translation>Ch&amp;iffres</translation>
    </message>
    <message>
        <source>&amp;Pictures</source>
        <translation>I&amp;mages</translation>
    </message>
    <message>
        <source>&amp;Luck over the presses:</source>
        <translation>C&amp;hance au fil des lancers :</translation>
    </message>
    <message>
        <source>Press</source>
        <translation>Lancer</translation>
    </message>
    <message>
        <source>Successes less expected</source>
        <translation>Succès moins attendus</translation>
    </message>
    <message>
        <source>90% of evenings within</source>
        <translation>90&#x202f;% des soirées dans</translation>
    </message>
    <message>
        <source>Luck over the presses</source>
        <translation>Chance au fil des lancers</translation>
    </message>
    <message>
        <source>Chart of luck over the presses</source>
        <translation>Graphique de la chance au fil des lancers</translation>
    </message>
    <message>
        <source>The successes rolled less those expected after each press, within the band that 90% of evenings with the same dice stay in; the table beside it holds the same figures.</source>
        <translation>Les succès obtenus moins ceux attendus après chaque lancer, dans la bande où restent 90&#x202f;% des soirées avec les mêmes dés ; le tableau à côté donne les mêmes chiffres.</translation>
    </message>
    <message>
        <source>± %1</source>
        <extracomment>The band of the line of luck at a press: &quot;± 3.2&quot;.</extracomment>
        <translation>± %1</translation>
    </message>
    <message>
        <source>90% of evenings</source>
        <translation>90&#x202f;% des soirées</translation>
    </message>
    <message>
        <source>Chart of the faces of the die</source>
        <translation>Graphique des faces du dé</translation>
    </message>
    <message>
        <source>Each face&apos;s count beside what equal chances expect; the Figures&apos; table of faces holds the same figures.</source>
        <translation>Le compte de chaque face à côté de ce qu’attendent des chances égales ; le tableau des faces sous « Chiffres » donne les mêmes chiffres.</translation>
    </message>
    <message>
        <source>Rolled</source>
        <translation>Obtenu</translation>
    </message>
    <message>
        <source>Expected</source>
        <translation>Attendu</translation>
    </message>
    <message>
        <source>&amp;Kind of die:</source>
        <translation>So&amp;rte de dé :</translation>
    </message>
    <message>
        <source>Export C&amp;SV…</source>
        <translation>E&amp;xporter en CSV…</translation>
    </message>
    <message>
        <source>The figures were written to %1.</source>
        <translation>Les chiffres ont été écrits dans %1.</translation>
    </message>
    <message>
        <source>The figures could not be written to %1: %2</source>
        <translation>Les chiffres n’ont pas pu être écrits dans %1 : %2</translation>
    </message>
    <message>
        <source>Export Figures</source>
        <translation>Exporter les chiffres</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Fichiers CSV (*.csv)</translation>
    </message>
    <message>
        <source>Press %1</source>
        <translation>Lancer %1</translation>
    </message>
    <message>
        <source>Press %1, %2: %3</source>
        <translation>Lancer %1, %2 : %3</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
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
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>Press %1</source>
        <translation>Lancer %1</translation>
    </message>
    <message>
        <source>%1 → %2</source>
        <translation>%1 → %2</translation>
    </message>
    <message>
        <source>%1 as %2: %3 — %4</source>
        <extracomment>&quot;Alice as Kestrel: Pistols — 6 dice, target 4 → 3 successes&quot;.</extracomment>
        <translation>%1 en tant que %2 : %3 — %4</translation>
    </message>
    <message>
        <source>%1: %2 — %3</source>
        <extracomment>&quot;Kestrel: Basic Shadowrun Rolls — 6 dice, target 4 → 3 successes&quot;.</extracomment>
        <translation>%1 : %2 — %3</translation>
    </message>
    <message numerus="yes">
        <source>%1 … and %Ln more</source>
        <translation>
            <numerusform>%1 … et %Ln autre</numerusform>
            <numerusform>%1 … et %Ln autres</numerusform>
        </translation>
    </message>
    <message>
        <source>no dice</source>
        <translation>aucun dé</translation>
    </message>
</context>
<context>
    <name>TablePosting</name>
    <message>
        <source>Give the address to post to.</source>
        <translation>Donnez l&apos;adresse où publier.</translation>
    </message>
    <message>
        <source>Give the room&apos;s access token.</source>
        <translation>Donnez le jeton d&apos;accès du salon.</translation>
    </message>
    <message>
        <source>A room is named by its id, as &quot;!abc123:example.org&quot;: the room&apos;s settings show it.</source>
        <translation>Un salon se nomme par son identifiant, comme « !abc123:example.org » : les paramètres du salon l&apos;indiquent.</translation>
    </message>
</context>
<context>
    <name>TableText</name>
    <message>
        <source>No secret store answers on this desktop: addresses and tokens given now are used for this run only, and asked for again at the next.</source>
        <translation>Aucun trousseau ne répond sur ce bureau : les adresses et jetons donnés maintenant servent pour cette session seulement et seront redemandés à la suivante.</translation>
    </message>
    <message>
        <source>Matrix room</source>
        <translation>Salon Matrix</translation>
    </message>
    <message>
        <source>HTTP endpoint</source>
        <translation>Point d&apos;accès HTTP</translation>
    </message>
    <message>
        <source>Chat webhook</source>
        <translation>Webhook de discussion</translation>
    </message>
    <message>
        <source>Posted</source>
        <translation>Publié</translation>
    </message>
    <message>
        <source>Waiting to be posted</source>
        <translation>En attente de publication</translation>
    </message>
    <message>
        <source>Posted to %1 of %2</source>
        <translation>Publié vers %1 sur %2</translation>
    </message>
    <message>
        <source>Every press delivered.</source>
        <translation>Chaque lancer est remis.</translation>
    </message>
    <message>
        <source>posting</source>
        <translation>publication en cours</translation>
    </message>
    <message>
        <source>the address is not known in this run; give it again</source>
        <translation>l&apos;adresse n&apos;est pas connue dans cette session ; donnez-la de nouveau</translation>
    </message>
    <message>
        <source>the access token is not known in this run; give it again</source>
        <translation>le jeton d&apos;accès n&apos;est pas connu dans cette session ; donnez-le de nouveau</translation>
    </message>
    <message>
        <source>the roll log cannot be read</source>
        <translation>le journal des lancers ne peut être lu</translation>
    </message>
    <message>
        <source>the server answers %1</source>
        <translation>le serveur répond %1</translation>
    </message>
    <message>
        <source>the server refuses the post (%1); check the address and token</source>
        <translation>le serveur refuse la publication (%1) ; vérifiez l&apos;adresse et le jeton</translation>
    </message>
    <message>
        <source>the server asks to wait</source>
        <translation>le serveur demande d&apos;attendre</translation>
    </message>
    <message>
        <source>the server does not answer</source>
        <translation>le serveur ne répond pas</translation>
    </message>
    <message>
        <source>%1 cannot be reached</source>
        <translation>%1 est injoignable</translation>
    </message>
    <message>
        <source>the certificate of %1 is not trusted, so nothing is sent</source>
        <translation>le certificat de %1 n&apos;est pas reconnu, rien n&apos;est donc envoyé</translation>
    </message>
    <message>
        <source>the address is not one that is posted to</source>
        <translation>cette adresse ne reçoit pas de publications</translation>
    </message>
    <message>
        <source>%1; next try in %2 s</source>
        <translation>%1 ; prochain essai dans %2 s</translation>
    </message>
    <message numerus="yes">
        <source>%Ln presses waiting: %1</source>
        <translation>
            <numerusform>%Ln lancer en attente : %1</numerusform>
            <numerusform>%Ln lancers en attente : %1</numerusform>
        </translation>
    </message>
    <message>
        <source>The secret store does not answer: presses wait for their addresses and tokens until it does; one given again now serves this run only.</source>
        <translation>Le trousseau de secrets ne répond pas : les lancers attendent leurs adresses et jetons jusqu’à ce qu’il réponde ; ce qui est redonné maintenant ne sert que pour cette session.</translation>
    </message>
    <message>
        <source>Press %1 may have been posted: the program ended while sending it, and it is not sent again.</source>
        <translation>Le lancer %1 a peut-être été publié : le programme s’est arrêté pendant son envoi, et il n’est pas renvoyé.</translation>
    </message>
    <message>
        <source>Posting is off: no press waits to be posted.</source>
        <translation>La publication est désactivée : aucun lancer n’attend d’être publié.</translation>
    </message>
</context>
<context>
    <name>TableWindow</name>
    <message>
        <source>&amp;Post every press to the table</source>
        <translation>&amp;Publier chaque lancer à la table</translation>
    </message>
    <message>
        <source>Pla&amp;yer name:</source>
        <translation>No&amp;m du joueur :</translation>
    </message>
    <message>
        <source>&amp;Destinations:</source>
        <translation>&amp;Destinations :</translation>
    </message>
    <message>
        <source>Ne&amp;w Destination</source>
        <translation>Nou&amp;velle destination</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Retirer</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>N&amp;ame:</source>
        <translation>N&amp;om :</translation>
    </message>
    <message>
        <source>Addr&amp;ess:</source>
        <translation>&amp;Adresse :</translation>
    </message>
    <message>
        <source>R&amp;oom:</source>
        <translation>Sa&amp;lon :</translation>
    </message>
    <message>
        <source>Access &amp;token:</source>
        <translation>&amp;Jeton d&apos;accès :</translation>
    </message>
    <message>
        <source>&amp;Save Destination</source>
        <translation>Enre&amp;gistrer la destination</translation>
    </message>
    <message>
        <source>Ne&amp;xt message, as it is sent:</source>
        <translation>Message &amp;suivant, tel qu&apos;il est envoyé :</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>Next message</source>
        <translation>Message suivant</translation>
    </message>
    <message>
        <source>Destinations</source>
        <translation>Destinations</translation>
    </message>
    <message>
        <source>Kestrovane</source>
        <translation>Kestrovane</translation>
    </message>
    <message>
        <source>%1 (%2): %3</source>
        <translation>%1 (%2) : %3</translation>
    </message>
    <message>
        <source>the secret store is being asked</source>
        <translation>le trousseau est interrogé</translation>
    </message>
    <message>
        <source>Destination: %1</source>
        <translation>Destination : %1</translation>
    </message>
    <message>
        <source>New destination</source>
        <translation>Nouvelle destination</translation>
    </message>
    <message>
        <source>https://matrix.example.org</source>
        <translation>https://matrix.example.org</translation>
    </message>
    <message>
        <source>Kept in the secret store; give a new one to change it</source>
        <translation>Gardé dans le trousseau ; donnez-en un nouveau pour le changer</translation>
    </message>
    <message>
        <source>https://…</source>
        <translation>https://…</translation>
    </message>
    <message>
        <source>S&amp;erver:</source>
        <translation>S&amp;erveur :</translation>
    </message>
    <message>
        <source>%1 is saved.</source>
        <translation>%1 est enregistrée.</translation>
    </message>
    <message>
        <source>Remove %1?</source>
        <translation>Retirer %1 ?</translation>
    </message>
    <message>
        <source>Remove Destination</source>
        <translation>Retirer la destination</translation>
    </message>
    <message>
        <source>%1 is removed.</source>
        <translation>%1 est retirée.</translation>
    </message>
    <message>
        <source>Posting is on: add a destination to post to.</source>
        <translation>La publication est active : ajoutez une destination.</translation>
    </message>
    <message>
        <source>Presses are posted from the roll log, which is turned off: turn it on in the Roll Log to post them.</source>
        <translation>Les lancers sont publiés depuis le journal des lancers, qui est désactivé : activez-le dans le Journal des lancers pour les publier.</translation>
    </message>
    <message>
        <source>Posting is off: the next message below is what each press will send.</source>
        <translation>La publication est inactive : le message suivant ci-dessous montre ce que chaque lancer enverra.</translation>
    </message>
    <message numerus="yes">
        <source>Remove %1? Its %Ln presses waiting are not posted.</source>
        <translation>
            <numerusform>Retirer %1 ? Son lancer en attente ne sera pas publié.</numerusform>
            <numerusform>Retirer %1 ? Ses %Ln lancers en attente ne seront pas publiés.</numerusform>
        </translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>&amp;Chat webhook</source>
        <translation>&amp;Webhook de discussion</translation>
    </message>
    <message>
        <source>&amp;Matrix room</source>
        <translation>Salon Matri&amp;x</translation>
    </message>
    <message>
        <source>&amp;HTTP endpoint</source>
        <translation>Point d’accès &amp;HTTP</translation>
    </message>
</context>
<context>
    <name>TestListModel</name>
    <message>
        <source>There is a test named %1 already.</source>
        <translation>Il y a déjà un test nommé %1.</translation>
    </message>
    <message>
        <source>There is no character to add a test to.</source>
        <translation>Il n’y a aucun personnage auquel ajouter un test.</translation>
    </message>
    <message numerus="yes">
        <source>A character has at most %n tests.</source>
        <translation>
            <numerusform>Un personnage a au plus %n test.</numerusform>
            <numerusform>Un personnage a au plus %n tests.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TestMessages</name>
    <message>
        <source>Character 1 wins with: %1 successes!  A difference of: %2</source>
        <translation>Le personnage 1 l&apos;emporte avec&#xa0;: %1 succès&#xa0;!  Écart&#xa0;: %2</translation>
    </message>
    <message>
        <source>Character 2 wins with: %1 successes! A difference of: %2</source>
        <translation>Le personnage 2 l&apos;emporte avec&#xa0;: %1 succès&#xa0;! Écart&#xa0;: %2</translation>
    </message>
    <message>
        <source>Character 2 wins with: %1 successes!  A difference of: %2</source>
        <translation>Le personnage 2 l&apos;emporte avec&#xa0;: %1 succès&#xa0;!  Écart&#xa0;: %2</translation>
    </message>
    <message>
        <source>There is a tie with each side having: %1 successes!</source>
        <translation>Égalité, chaque camp a&#xa0;: %1 succès&#xa0;!</translation>
    </message>
    <message>
        <source>There is a tie with: %1 successes!</source>
        <translation>Égalité avec&#xa0;: %1 succès&#xa0;!</translation>
    </message>
    <message>
        <source>Highest roll: %1</source>
        <translation>Meilleur jet&#xa0;: %1</translation>
    </message>
    <message>
        <source>Total successes: %1</source>
        <translation>Succès au total&#xa0;: %1</translation>
    </message>
    <message>
        <source>Initative Dice Total: %1</source>
        <translation>Total des dés d&apos;initiative&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>TestRollWindow</name>
    <message>
        <source>Type of Test</source>
        <translation>Type de test</translation>
    </message>
    <message>
        <source>Opposed Test</source>
        <translation>Test opposé</translation>
    </message>
    <message>
        <source>Success Contest</source>
        <translation>Duel de succès</translation>
    </message>
    <message>
        <source>Open Test</source>
        <translation>Test ouvert</translation>
    </message>
    <message>
        <source>Success Test</source>
        <translation>Test de réussite</translation>
    </message>
    <message>
        <source>Initiative</source>
        <translation>Initiative</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Roll</source>
        <translation>Lancer</translation>
    </message>
    <message>
        <source>Opposed Test Input</source>
        <translation>Test opposé</translation>
    </message>
    <message>
        <source>Attribute</source>
        <translation>Attribut</translation>
    </message>
    <message>
        <source>Character 1</source>
        <translation>Perso. 1</translation>
    </message>
    <message>
        <source>Character 1 attribute</source>
        <translation>Attribut du personnage 1</translation>
    </message>
    <message>
        <source>Character 2</source>
        <translation>Perso. 2</translation>
    </message>
    <message>
        <source>Character 2 attribute</source>
        <translation>Attribut du personnage 2</translation>
    </message>
    <message>
        <source>Open Test Input</source>
        <translation>Test ouvert</translation>
    </message>
    <message>
        <source>Number Dice</source>
        <translation>Dés</translation>
    </message>
    <message>
        <source>Open test number of dice</source>
        <translation>Dés du test ouvert</translation>
    </message>
    <message>
        <source>Initative Test Input</source>
        <translation>Initiative</translation>
    </message>
    <message>
        <source>Initiative number of dice</source>
        <translation>Dés d&apos;initiative</translation>
    </message>
    <message>
        <source>Success Contest Input</source>
        <translation>Duel de succès</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Seuil</translation>
    </message>
    <message>
        <source>Character 1 contest attribute</source>
        <translation>Attribut du personnage 1 dans le duel</translation>
    </message>
    <message>
        <source>Character 1 contest target</source>
        <translation>Seuil du personnage 1 dans le duel</translation>
    </message>
    <message>
        <source>Character 2 contest attribute</source>
        <translation>Attribut du personnage 2 dans le duel</translation>
    </message>
    <message>
        <source>Character 2 contest target</source>
        <translation>Seuil du personnage 2 dans le duel</translation>
    </message>
    <message>
        <source>Success Test Input</source>
        <translation>Test de réussite</translation>
    </message>
    <message>
        <source>Dice</source>
        <translation>Dés</translation>
    </message>
    <message>
        <source>Skill/Attrib</source>
        <translation>Comp./Attr.</translation>
    </message>
    <message>
        <source>Success test dice</source>
        <translation>Dés du test de réussite</translation>
    </message>
    <message>
        <source>Success test target</source>
        <translation>Seuil du test de réussite</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Résultat</translation>
    </message>
    <message>
        <source>Dice Rolls</source>
        <translation>Jets</translation>
    </message>
    <message>
        <source>Dice rolls of character 1</source>
        <translation>Jets du personnage 1</translation>
    </message>
    <message>
        <source>Dice rolls of character 2</source>
        <translation>Jets du personnage 2</translation>
    </message>
    <message>
        <source>Special Shadowrun Rolls</source>
        <translation>Jets spéciaux Shadowrun</translation>
    </message>
    <message>
        <source>%1, every one a 1</source>
        <translation>%1, tous des 1</translation>
    </message>
</context>
<context>
    <name>accessibility</name>
    <message>
        <source>%1: %2</source>
        <translation>%1&#xa0;: %2</translation>
    </message>
</context>
</TS>
