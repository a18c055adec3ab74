// To add a class decoder: write its table (classes/), a factory in
// classes/ClassDecoders.h, and one row per window class name below.
#include "ClassRegistry.h"
#include "CMessageDecoder.h"
#include "classes/ClassDecoders.h"

namespace {
struct ClassDecoderRow {
    const wchar_t* className;
    MessageTypeDecoder* (*create)();
};

// In registration order; class names compare without regard to case.
const ClassDecoderRow kStandardClasses[] = {
    {L"Button", CreateButtonDecoder},
};
}  // namespace

void RegisterStandardClassDecoders(CMessageDecoder& decoder) {
    for (const ClassDecoderRow& row : kStandardClasses) decoder.RegisterClassDecoder(row.className, row.create());
}
