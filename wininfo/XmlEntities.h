// The named character references of the suite's XML files: one table for the
// whole process. The reader builds it on first use; a library that is mapped
// into other processes builds it when attached and frees it when detached.
#pragma once
#include <windows.h>

void BuildXmlEntityTable();
void FreeXmlEntityTable();
bool XmlEntityTableBuilt();

// Looks an entity name up (exact case); builds the table when needed.
bool LookupXmlEntity(const wchar_t* name, int length, wchar_t& value);
