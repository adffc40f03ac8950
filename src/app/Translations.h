#pragma once

class QCoreApplication;

// The program in the player's language: its own texts, and the toolkit's standard ones where
// Debian's translations of Qt are installed. English, the language of the sources, needs none.
namespace translations {

// Loads the translations for the user's interface languages (LANGUAGE, LC_ALL, LC_MESSAGES
// and LANG, as usual) into the application.
void install(QCoreApplication& app);

} // namespace translations
