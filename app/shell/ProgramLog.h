// Vistrel's diagnostic log: "Vistrel.log" beside the program, for the
// interactive program and for a command-line capture alike.
#pragma once

// Binds the log component beside the program and opens the log file; the
// path goes to the component whole, in UTF-8. Nothing when it is missing.
void OpenProgramLog();
