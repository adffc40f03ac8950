<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CharacterStore</name>
    <message numerus="yes">
        <source>%n character(s) could not be read and were set aside.</source>
        <translation>
            <numerusform>%n character could not be read and was set aside.</numerusform>
            <numerusform>%n characters could not be read and were set aside.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n change(s) to the characters left waiting at the last end were kept.</source>
        <translation>
            <numerusform>%n change to the characters left waiting at the last end was kept.</numerusform>
            <numerusform>%n changes to the characters left waiting at the last end were kept.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CharacterWindow</name>
    <message numerus="yes">
        <source>%1 (%Ln left)</source>
        <translation>
            <numerusform>%1 (%Ln left)</numerusform>
            <numerusform>%1 (%Ln left)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln successes</source>
        <translation>
            <numerusform>%Ln success</numerusform>
            <numerusform>%Ln successes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: %Ln dice, every one a 1</source>
        <translation>
            <numerusform>%1: %Ln die, every one a 1</numerusform>
            <numerusform>%1: %Ln dice, every one a 1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Re-roll for %Ln Karma: %1 more, %2 in all; %3 Karma left</source>
        <extracomment>&quot;Re-roll for 2 Karma: 1 more, 4 in all; 3 Karma left&quot;.</extracomment>
        <translation>
            <numerusform>Re-roll for %Ln Karma: %1 more, %2 in all; %3 Karma left</numerusform>
            <numerusform>Re-roll for %Ln Karma: %1 more, %2 in all; %3 Karma left</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 cannot pay: this re-roll costs %Ln points; %2 left.</source>
        <translation>
            <numerusform>%1 cannot pay: this re-roll costs %Ln point; %2 left.</numerusform>
            <numerusform>%1 cannot pay: this re-roll costs %Ln points; %2 left.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DiceNeededModel</name>
    <message numerus="yes">
        <source>%Ln dice</source>
        <translation>
            <numerusform>%Ln die</numerusform>
            <numerusform>%Ln dice</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln successes</source>
        <translation>
            <numerusform>%Ln success</numerusform>
            <numerusform>%Ln successes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LogExport</name>
    <message numerus="yes">
        <source>%Ln presses written to %1.</source>
        <translation>
            <numerusform>%Ln press written to %1.</numerusform>
            <numerusform>%Ln presses written to %1.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LogFile</name>
    <message numerus="yes">
        <source>%n presses not yet posted to the table were dropped to keep the roll log within its size limit.</source>
        <translation>
            <numerusform>%n press not yet posted to the table was dropped to keep the roll log within its size limit.</numerusform>
            <numerusform>%n presses not yet posted to the table were dropped to keep the roll log within its size limit.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n press(es) from the last session were written to the log.</source>
        <translation>
            <numerusform>%n press from the last session was written to the log.</numerusform>
            <numerusform>%n presses from the last session were written to the log.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The Clear Log asked for in the last session deleted %n press(es).</source>
        <translation>
            <numerusform>The Clear Log asked for in the last session deleted %n press.</numerusform>
            <numerusform>The Clear Log asked for in the last session deleted %n presses.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ModifierModel</name>
    <message numerus="yes">
        <source>A list holds at most %n modifiers.</source>
        <translation>
            <numerusform>A list holds at most %n modifier.</numerusform>
            <numerusform>A list holds at most %n modifiers.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>OddsModel</name>
    <message numerus="yes">
        <source>%Ln successes</source>
        <translation>
            <numerusform>%Ln success</numerusform>
            <numerusform>%Ln successes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>OddsWindow</name>
    <message numerus="yes">
        <source>Open test with %Ln dice.</source>
        <translation>
            <numerusform>Open test with %Ln die.</numerusform>
            <numerusform>Open test with %Ln dice.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Initiative with %Ln dice.</source>
        <translation>
            <numerusform>Initiative with %Ln die.</numerusform>
            <numerusform>Initiative with %Ln dice.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln dice against target %1.</source>
        <translation>
            <numerusform>%Ln die against target %1.</numerusform>
            <numerusform>%Ln dice against target %1.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PoolModel</name>
    <message numerus="yes">
        <source>A character has at most %n pools.</source>
        <translation>
            <numerusform>A character has at most %n pool.</numerusform>
            <numerusform>A character has at most %n pools.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>A pool holds from 0 to %n dice.</source>
        <translation>
            <numerusform>A pool holds from 0 to %n die.</numerusform>
            <numerusform>A pool holds from 0 to %n dice.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 holds %Ln dice: what is left is from 0 to %2.</source>
        <translation>
            <numerusform>%1 holds %Ln die: what is left is from 0 to %2.</numerusform>
            <numerusform>%1 holds %Ln dice: what is left is from 0 to %2.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PressText</name>
    <message numerus="yes">
        <source>%Ln dice, target %1</source>
        <translation>
            <numerusform>%Ln die, target %1</numerusform>
            <numerusform>%Ln dice, target %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln dice</source>
        <translation>
            <numerusform>%Ln die</numerusform>
            <numerusform>%Ln dice</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>A tie at %Ln successes each</source>
        <translation>
            <numerusform>A tie at %Ln success each</numerusform>
            <numerusform>A tie at %Ln successes each</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Character %1 wins with %Ln successes, %2 more</source>
        <translation>
            <numerusform>Character %1 wins with %Ln success, %2 more</numerusform>
            <numerusform>Character %1 wins with %Ln successes, %2 more</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln successes</source>
        <translation>
            <numerusform>%Ln success</numerusform>
            <numerusform>%Ln successes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Reaction %1, %Ln dice</source>
        <translation>
            <numerusform>Reaction %1, %Ln die</numerusform>
            <numerusform>Reaction %1, %Ln dice</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 for %Ln Karma</source>
        <translation>
            <numerusform>%1 for %Ln Karma</numerusform>
            <numerusform>%1 for %Ln Karma</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln more successes, %1 in all</source>
        <extracomment>A re-roll: &quot;4 more successes, 9 in all&quot;.</extracomment>
        <translation>
            <numerusform>%Ln more success, %1 in all</numerusform>
            <numerusform>%Ln more successes, %1 in all</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Re-roll for %Ln Karma: %1</source>
        <translation>
            <numerusform>Re-roll for %Ln Karma: %1</numerusform>
            <numerusform>Re-roll for %Ln Karma: %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RollLogWindow</name>
    <message numerus="yes">
        <source>%Ln presses waiting to be kept: another program is using the roll log. They are written as soon as it lets go.</source>
        <translation>
            <numerusform>%Ln press waiting to be kept: another program is using the roll log. It is written as soon as it lets go.</numerusform>
            <numerusform>%Ln presses waiting to be kept: another program is using the roll log. They are written as soon as it lets go.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Presses are kept in %1 again; %Ln earlier presses were not kept.</source>
        <translation>
            <numerusform>Presses are kept in %1 again; %Ln earlier press was not kept.</numerusform>
            <numerusform>Presses are kept in %1 again; %Ln earlier presses were not kept.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n press(es) cleared from the roll log.</source>
        <translation>
            <numerusform>%n press cleared from the roll log.</numerusform>
            <numerusform>%n presses cleared from the roll log.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Delete every press in the roll log, with the %n post(s) to the table still waiting to be sent? This cannot be undone.</source>
        <translation>
            <numerusform>Delete every press in the roll log, with the %n post to the table still waiting to be sent? This cannot be undone.</numerusform>
            <numerusform>Delete every press in the roll log, with the %n posts to the table still waiting to be sent? This cannot be undone.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RollWindow</name>
    <message numerus="yes">
        <source>%Ln dice, every one a 1</source>
        <translation>
            <numerusform>%Ln die, every one a 1</numerusform>
            <numerusform>%Ln dice, every one a 1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln dice</source>
        <translation>
            <numerusform>%Ln die</numerusform>
            <numerusform>%Ln dice</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln successes</source>
        <translation>
            <numerusform>%Ln success</numerusform>
            <numerusform>%Ln successes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Re-roll: %Ln more successes, %1 in all</source>
        <translation>
            <numerusform>Re-roll: %Ln more success, %1 in all</numerusform>
            <numerusform>Re-roll: %Ln more successes, %1 in all</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>StatisticsText</name>
    <message numerus="yes">
        <source>%Ln successes where %1 were expected: luckier than %2 of evenings with these rolls.</source>
        <extracomment>&quot;63 successes where 58.2 were expected: luckier than 81.0% of evenings with these rolls.&quot;</extracomment>
        <translation>
            <numerusform>%Ln success where %1 were expected: luckier than %2 of evenings with these rolls.</numerusform>
            <numerusform>%Ln successes where %1 were expected: luckier than %2 of evenings with these rolls.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Totals of %Ln where %1 were expected: luckier than %2 of evenings with these rolls.</source>
        <extracomment>&quot;Totals of 212 where 199.5 were expected: luckier than 74.2% of evenings with these rolls.&quot;</extracomment>
        <translation>
            <numerusform>Totals of %Ln where %1 were expected: luckier than %2 of evenings with these rolls.</numerusform>
            <numerusform>Totals of %Ln where %1 were expected: luckier than %2 of evenings with these rolls.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln presses looked at.</source>
        <translation>
            <numerusform>%Ln press looked at.</numerusform>
            <numerusform>%Ln presses looked at.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln re-rolls whose first roll is no longer in the log are left out.</source>
        <translation>
            <numerusform>%Ln re-roll whose first roll is no longer in the log is left out.</numerusform>
            <numerusform>%Ln re-rolls whose first roll is no longer in the log are left out.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln presses with nothing chance decided are left out.</source>
        <translation>
            <numerusform>%Ln press with nothing chance decided is left out.</numerusform>
            <numerusform>%Ln presses with nothing chance decided are left out.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TableMessage</name>
    <message numerus="yes">
        <source>%1 … and %Ln more</source>
        <translation>
            <numerusform>%1 … and %Ln more</numerusform>
            <numerusform>%1 … and %Ln more</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TableText</name>
    <message numerus="yes">
        <source>%Ln presses waiting: %1</source>
        <translation>
            <numerusform>%Ln press waiting: %1</numerusform>
            <numerusform>%Ln presses waiting: %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TableWindow</name>
    <message numerus="yes">
        <source>Remove %1? Its %Ln presses waiting are not posted.</source>
        <translation>
            <numerusform>Remove %1? Its press waiting is not posted.</numerusform>
            <numerusform>Remove %1? Its %Ln presses waiting are not posted.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TestListModel</name>
    <message numerus="yes">
        <source>A character has at most %n tests.</source>
        <translation>
            <numerusform>A character has at most %n test.</numerusform>
            <numerusform>A character has at most %n tests.</numerusform>
        </translation>
    </message>
</context>
</TS>
