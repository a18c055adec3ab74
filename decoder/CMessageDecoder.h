// CMessageDecoder: one per process. Finds the decoder of a window's class,
// falls back to the generic decoder, and sends the result to the watcher.
//
// Its operations are virtual so that a program that got the object from the
// hook library (GetMessageDecoder) runs the library's code, not a copy.
#pragma once
#include <windows.h>
#include "GenericDecoder.h"
#include "PacketRoute.h"
#include "StringMap.h"
#include "WindowFacts.h"

class CMessageDecoder {
public:
    CMessageDecoder();
    virtual ~CMessageDecoder();
    CMessageDecoder(const CMessageDecoder&) = delete;
    CMessageDecoder& operator=(const CMessageDecoder&) = delete;

    // The watcher window that packets go to.
    virtual void SetDestination(HWND watcher);
    virtual HWND Destination() const;
    // Packets are offered to `route` first (not owned; null: the window only).
    void SetRoute(PacketRoute* route) { route_ = route; }

    // Decode and send, on the hooked thread.
    virtual void DispatchDecode(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool posted);
    virtual void DispatchDecodeReturn(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT result,
                                      bool posted);

    // Decode only: the class decoder, else the generic one.
    virtual void Decode(DecodedMessage& message);
    virtual void DecodeReturnValue(DecodedMessage& message, LRESULT result);

    virtual void SendCapturedMessage(DecodedMessage& message);
    virtual void SendCapturedReturn(DecodedMessage& message, LRESULT result);

    // Read-only queries for the message filter.
    virtual const MessageTypeDecoder& Generic() const;
    // The decoder registered for a class name (any case), or null.
    virtual const MessageTypeDecoder* DecoderForClass(const wchar_t* className) const;
    // Visits the registry: class name and its decoder.
    virtual void ForEachClass(void (*visit)(const WString& className, const MessageTypeDecoder& decoder, void* context),
                              void* context) const;

    // Reads the "*.messages" files in "xml-files" beside the module that holds
    // this code (the hook library), or beside the given folder, and registers
    // a decoder for each class they describe. Called once the log is bound.
    void LoadCustomMessages();
    void LoadCustomMessagesFrom(const wchar_t* folder);

    // Binds a class name to a decoder, which the registry then owns; a decoder
    // bound before to the same name is deleted.
    void RegisterClassDecoder(const WString& className, MessageTypeDecoder* decoder);

private:
    MessageTypeDecoder* ClassDecoder(DecodedMessage& message);
    void Send(DecodedMessage& message, LRESULT result, bool isReturn);

    HWND volatile destination_ = nullptr;
    PacketRoute* route_ = nullptr;
    StringMap<MessageTypeDecoder*> registry_;
    WindowFacts facts_;
    GenericDecoder generic_;
};
