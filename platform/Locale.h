#pragma once
// What the user's locale asks of the program's text, read where the program
// starts and handed to the reports as an option.

namespace platform {

// The decimal separator of the C library's LC_NUMERIC locale as the program
// has set it (setlocale); '.' when the locale names none.
char LocaleDecimalSeparator();

}  // namespace platform
