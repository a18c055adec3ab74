// The decoder of the hook library, reached the way the watcher program reaches
// it: the library loaded by name and its GetMessageDecoder export called, so
// the tests run the library's own code.
#pragma once
#include <gtest/gtest.h>
#include "DecoderTestSupport.h"
#include "HookApi.h"

inline CMessageDecoder* LibraryDecoder() {
    static CMessageDecoder* decoder = [] {
        HMODULE library = LoadLibraryW(VISTREL_HOOK_LIBRARY L".dll");
        auto get = library ? reinterpret_cast<GetMessageDecoderFn>(GetProcAddress(library, "GetMessageDecoder"))
                           : nullptr;
        return get ? get() : nullptr;
    }();
    return decoder;
}

class LibraryDecoderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(nullptr, decoder_) << "VistrelHookU.dll or its GetMessageDecoder export"; }
    CMessageDecoder& Decoder() { return *decoder_; }

private:
    CMessageDecoder* decoder_ = LibraryDecoder();
};
