// The "*.messages" files of a folder's "xml-files" subfolder: each names
// window classes and their private messages.
#pragma once
#include "WString.h"

class CMessageDecoder;

// Registers one decoder per class that has messages, replacing any decoder of
// that class name. A file that cannot be used is logged and skipped; the
// others still load.
void LoadCustomMessageFiles(const WString& folder, CMessageDecoder& decoder);
