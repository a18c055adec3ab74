// The shape of the helper programs that tests drive over standard input: a
// reader thread hands each line to the GUI thread, which runs it between its
// window messages and answers with one line on standard output. Every helper
// answers "ready" when it starts, "pong" to ping, and "bye" to quit, after
// which it ends.
#pragma once
#include <windows.h>
#include <sstream>
#include <string>

// Runs one command whose verb has been read; false for a verb it does not know.
typedef bool (*CommandRunner)(const std::string& verb, std::istringstream& arguments);

// Runs the GUI thread's message loop until quit or the end of the input.
int RunCommandLoop(CommandRunner run);

void AnswerLine(const std::string& text);
void AnswerHex(unsigned long long value);
void AnswerNumber(unsigned long long value);

HWND ReadWindow(std::istringstream& in);
unsigned long long ReadHex(std::istringstream& in);
std::string RestOf(std::istringstream& in);
std::wstring WidenUtf8(const std::string& utf8);

// The window commands that every helper understands (numbers in hex):
//   show|hide|destroy HWND       -> "ok"
//   settext HWND TEXT            -> "ok"
//   move HWND X Y W H            -> "ok"
//   send HWND MSG WPARAM LPARAM  -> hex result of a SendMessage from the helper's GUI thread
//   post HWND MSG WPARAM LPARAM  -> "ok"
//   pid                          -> process id
bool RunWindowCommand(const std::string& verb, std::istringstream& arguments);
