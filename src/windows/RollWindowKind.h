#pragma once

// The three roll windows that the main menu opens.
enum class RollWindowKind { Basic, Special, Normal };
