/*
 * Collects received characters and turns them into keystroke text in send_String, which Tick hands
 * out and empties. Line modes cut the buffer at an end character and translate each complete frame
 * as it arrives. Delay modes hold the raw burst, restart the countdown on every arrival and
 * translate only at the tick. Receive and Tick write the timer's fields and count restarts, and
 * whoever owns the real timer applies them.
 */
#include "ReceivePipeline.h"

namespace {

struct DelayMode {
    const char* name;
    unsigned milliseconds;
};

const DelayMode kDelayModes[] = {
    {"DELAY 250mS", 250}, {"DELAY 1 sec", 1000}, {"DELAY 2 sec", 2000},
    {"DELAY 3 sec", 3000}, {"DELAY 4 sec", 4000}, {"DELAY 5 sec", 5000},
};

struct LineMode {
    const char* name;
    char endCharacter;
    bool endIsTyped;  // a comma only separates; it is never typed
};

const LineMode kLineModes[] = {
    {"CR", '\r', true}, {"LFD", '\n', true}, {",", ',', false}, {"TAB", '\t', true},
};

const LineMode* FindLineMode(const std::string& mode) {
    for (const LineMode& line : kLineModes)
        if (mode == line.name) return &line;
    return nullptr;
}

const unsigned kLineIntervalMs = 250;

}  // namespace

unsigned DelayOfMode(const std::string& endOfLineMode) {
    for (const DelayMode& delay : kDelayModes)
        if (endOfLineMode == delay.name) return delay.milliseconds;
    return 0;
}

// Any mode that starts with "DELAY" counts. A shorter string compares whole and is not equal.
bool IsDelayMode(const std::string& endOfLineMode) { return endOfLineMode.compare(0, 5, "DELAY") == 0; }

void ReceivePipeline::Receive(const std::string& chars, const TranslationOptions& options) {
    if (chars.empty()) return;
    // Any arrival re-enables the flush timer, so pending text is typed at the next tick.
    timer.enabled = true;
    if (options.advancedActive) ReceiveAdvanced(chars, options);
    else ReceiveBasic(chars, options);
}

void ReceivePipeline::ReceiveBasic(const std::string& chars, const TranslationOptions& options) {
    send_String += BasicTranslation(chars, options);
    rx_received.clear();
}

// Every complete frame in the buffer is translated at once: a frame that
// waited for the next read would stay untyped for as long as the line is quiet.
void ReceivePipeline::ReceiveAdvanced(const std::string& chars, const TranslationOptions& options) {
    rx_received += chars;
    if (const LineMode* line = FindLineMode(options.endOfLineMode)) {
        size_t end;
        while ((end = rx_received.find(line->endCharacter)) != std::string::npos) {
            // Example in CR mode: the buffer "AB\rC" gives the frame "AB\r" and leaves "C". A
            // typed end stays in the frame so that the line-end translation can turn it into
            // ENTER, while a comma is dropped.
            std::string frame = rx_received.substr(0, line->endIsTyped ? end + 1 : end);
            rx_received.erase(0, end + 1);
            send_String += AdvancedTransformation(frame, options);
            // After a frame the tick goes back to the short line interval.
            timer.intervalMs = kLineIntervalMs;
        }
    } else if (unsigned delay = DelayOfMode(options.endOfLineMode)) {
        // Every arrival starts the wait again, so the burst is flushed only after this many
        // milliseconds without data.
        RestartTimer(delay);
        // The whole raw buffer replaces the pending text. Tick translates it later.
        send_String = rx_received;
    } else {
        // A mode that is neither a line nor a delay mode translates everything at once.
        send_String += AdvancedTransformation(rx_received, options);
        rx_received.clear();
    }
}

void ReceivePipeline::RestartTimer(unsigned intervalMs) {
    timer.enabled = true;
    timer.intervalMs = intervalMs;
    ++timer.restarts;
}

std::string ReceivePipeline::Tick(const TranslationOptions& options) {
    // With nothing pending, the timer is left as it is.
    if (send_String.empty()) return std::string();
    std::string keys;
    keys.swap(send_String);
    if (IsDelayMode(options.endOfLineMode) && options.advancedActive) {
        process_advanced_options_string(keys, options);
        // The burst was just typed, so the next one starts from an empty buffer.
        rx_received.clear();
    }
    // The timer stays off until the next arrival.
    timer.enabled = false;
    return keys;
}

void ReceivePipeline::process_advanced_options_string(std::string& text, const TranslationOptions& options) {
    text = AdvancedTransformation(text, options);
}
