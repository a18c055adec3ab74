#include "CMessageDecoder.h"
#include "DecodedPacketFields.h"
#include "ClassRegistry.h"
#include "DiagLog.h"
#include "LogThrottle.h"
#include "PacketWriter.h"
#include "StringUtil.h"
#include "WatcherSend.h"
#include "classes/CustomMessageFiles.h"

namespace {
// A watcher that does not answer would cost a line per packet.
LogThrottle g_sendTimeouts;
// Nearly every packet fits (the name and a few lines).
constexpr size_t kUsualPacketBytes = 2048;
}  // namespace

CMessageDecoder::CMessageDecoder() { RegisterStandardClassDecoders(*this); }

CMessageDecoder::~CMessageDecoder() {
    registry_.ForEach([](const WString&, MessageTypeDecoder*& decoder) { delete decoder; });
}

void CMessageDecoder::SetDestination(HWND watcher) { destination_ = watcher; }

HWND CMessageDecoder::Destination() const { return destination_; }

void CMessageDecoder::DispatchDecode(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool posted) {
    DecodedMessage decoded(wParam, lParam, window, message, posted);
    Decode(decoded);
    SendCapturedMessage(decoded);
}

void CMessageDecoder::DispatchDecodeReturn(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                           LRESULT result, bool posted) {
    DecodedMessage decoded(wParam, lParam, window, message, posted);
    DecodeReturnValue(decoded, result);
    SendCapturedReturn(decoded, result);
    if (message == WM_NCDESTROY) facts_.Forget(window);
}

MessageTypeDecoder* CMessageDecoder::ClassDecoder(DecodedMessage& message) {
    ATOM classAtom = ClassAtomOf(message.window);
    WindowFact fact;
    if (facts_.Find(message.window, classAtom, fact)) {
        message.SetKnownClassName(std::move(fact.className));
        return fact.decoder;
    }
    fact.className = message.ClassName();
    if (fact.className.IsEmpty()) return nullptr;
    MessageTypeDecoder* const* decoder = registry_.Find(fact.className);
    fact.decoder = decoder ? *decoder : nullptr;
    facts_.Remember(message.window, classAtom, fact);
    return fact.decoder;
}

void CMessageDecoder::Decode(DecodedMessage& message) {
    MessageTypeDecoder* decoder = ClassDecoder(message);
    if (!decoder || !decoder->DecodeMessage(message)) generic_.DecodeMessage(message);
}

void CMessageDecoder::DecodeReturnValue(DecodedMessage& message, LRESULT result) {
    MessageTypeDecoder* decoder = ClassDecoder(message);
    if (!decoder || !decoder->DecodeReturn(message, result)) generic_.DecodeReturn(message, result);
}

void CMessageDecoder::SendCapturedMessage(DecodedMessage& message) { Send(message, 0, false); }

void CMessageDecoder::SendCapturedReturn(DecodedMessage& message, LRESULT result) { Send(message, result, true); }

void CMessageDecoder::Send(DecodedMessage& message, LRESULT result, bool isReturn) {
    PacketFields fields = PacketFieldsOf(message, result, isReturn);
    fields.watchTag = route_ ? route_->WatchTag(message.window) : 0;
    // A usual packet is built on the hooked thread's stack; only a long one
    // takes memory.
    size_t bytes = CapturedPacketBytes(message.Name(), message.LineUnitCount());
    BYTE usual[kUsualPacketBytes];
    std::vector<BYTE> large;
    BYTE* packet = usual;
    if (bytes > sizeof usual) {
        large.resize(bytes);
        packet = large.data();
    }
    WriteCapturedPacket(packet, fields, message.Name(), message.LineUnits(), message.LineUnitCount(),
                        message.LineCount());

    if (route_ && route_->Deliver(message.window, packet, bytes)) return;
    COPYDATASTRUCT copyData = {CAPTURE_PACKET_DATA, static_cast<DWORD>(bytes), packet};
    switch (SendToWatcher(destination_, WM_COPYDATA, reinterpret_cast<WPARAM>(message.window),
                          reinterpret_cast<LPARAM>(&copyData))) {
    case WatcherSendResult::Sent:
    case WatcherSendResult::WatcherGone:
        break;
    case WatcherSendResult::WatcherInvalid:
        DiagLog(L"Window watcher is invalid\n");
        break;
    case WatcherSendResult::TimedOut:
        DiagLogThrottled(g_sendTimeouts, L"SendMessage timeout");
        break;
    }
}

const MessageTypeDecoder& CMessageDecoder::Generic() const { return generic_; }

const MessageTypeDecoder* CMessageDecoder::DecoderForClass(const wchar_t* className) const {
    if (!className) return nullptr;
    MessageTypeDecoder* const* decoder = registry_.Find(className);
    return decoder ? *decoder : nullptr;
}

void CMessageDecoder::ForEachClass(
    void (*visit)(const WString& className, const MessageTypeDecoder& decoder, void* context), void* context) const {
    const_cast<StringMap<MessageTypeDecoder*>&>(registry_).ForEach(
        [&](const WString& className, MessageTypeDecoder*& decoder) { visit(className, *decoder, context); });
}

void CMessageDecoder::LoadCustomMessages() {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&LoadCustomMessageFiles), &module);
    LoadCustomMessagesFrom(ModuleDirectory(module));
}

void CMessageDecoder::LoadCustomMessagesFrom(const wchar_t* folder) { LoadCustomMessageFiles(folder, *this); }

void CMessageDecoder::RegisterClassDecoder(const WString& className, MessageTypeDecoder* decoder) {
    facts_.Clear();
    if (MessageTypeDecoder** existing = registry_.Find(className)) {
        if (*existing != decoder) delete *existing;
        *existing = decoder;
        return;
    }
    registry_.Set(className, decoder);
}
