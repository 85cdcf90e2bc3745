#pragma once
// Unattended runs (scripts, screenshots): no box waits for a person. Each box
// is answered at once, by the button captioned like the set answer or else
// by its default button, and what it would have shown goes to stderr.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/MsgBoxPlus.h"

namespace dialogs {

// An answer (possibly "") switches unattended answering on; nullopt shows
// the boxes again.
void SetUnattendedAnswer(std::optional<std::string> answer);
bool Unattended();

// The index of the button an unattended run presses: the one whose caption,
// without its "&" marks and letter case aside, is the set answer; else the
// default button, and an answer that is not "" is told on stderr to name no
// button of the box.
std::size_t UnattendedChoice(const std::vector<std::string>& captions, std::size_t defaultIndex);

// In an unattended run: the result of the button pressed for the box (told
// on stderr); nullopt when a person answers.
std::optional<int> UnattendedResult(const MsgBoxRequest& request);

// Tells stderr what the box shows and which answer it was given.
void TellUnattended(const std::string& title, const std::string& prompt, const std::string& answer);

}  // namespace dialogs
