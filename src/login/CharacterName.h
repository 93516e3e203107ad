#pragma once
#include <string>

// The edition's name rules for a new or a changed character name, in their order: valid characters,
// then (on the typed text) consonant and vowel repeats, length and the word filter. Each broken rule
// shows its own message box. True, with `sent` the form the edition sends (ChangeEngOnlyFirstWordHigh),
// when every rule passes; false without a rule object.
bool CheckCharacterName(const std::string& typed, std::string& sent);
