// Virtual-key codes by name, as scripts and tests spell keys.
#pragma once

#include <optional>
#include <string>

namespace q {

// "Y", "Enter", "Esc", "Apps", "F5", "A".."Z", "0".."9", "Left", ...
std::optional<int> KeyCodeFromName(const std::string& name);

}  // namespace q

namespace q {

class Form;
class Control;

// A key pressed while `focused` (a control of `form`, or none) has the
// keyboard: the control's KeyDown takes it, or the form's when the control
// has none; then the control's own keys, as the toolkit gives them: Enter
// and Space press a command button, Tab and Shift+Tab move the focus along
// the tab order. A text box's own keys (below) reach none of the game's
// handlers; Ctrl+A selects the box's whole text.
void PressKey(Form& form, Control* focused, int code, int shift);

// Whether a key pressed in a text box is the box's own: a chord with Ctrl or
// Alt held (select all, copy, paste, undo) is the box's editing, and neither
// the box's KeyDown and KeyPress nor its form's KeyDown sees it.
bool TextBoxOwnsKey(int shift);

}  // namespace q
