// The shape of the helper programs that tests drive over standard input: a
// reader thread hands each line to the GUI thread, which runs it between its
// window messages and answers with one line on standard output.
#pragma once
#include <windows.h>
#include <sstream>
#include <string>

// Runs the GUI thread's message loop; run(line) returns false to end it.
int RunCommandLoop(bool (*run)(const std::string& line));

void AnswerLine(const std::string& text);
void AnswerHex(unsigned long long value);
void AnswerNumber(unsigned long long value);

HWND ReadWindow(std::istringstream& in);
unsigned long long ReadHex(std::istringstream& in);
std::string RestOf(std::istringstream& in);
std::wstring WidenUtf8(const std::string& utf8);
