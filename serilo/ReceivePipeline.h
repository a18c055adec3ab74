// What happens to received characters between the port and the keyboard:
// framing into lines or silence-separated bursts, translation, and the flush
// timer that hands finished keystroke text to the sender.
#pragma once
#include <string>

#include "Translation.h"

// The flush timer as the pipeline sees it; the window mirrors it onto a real timer.
struct FlushTimer {
    bool enabled = true;
    unsigned intervalMs = 250;
    unsigned restarts = 0;  // bumped whenever the countdown must begin afresh
};

// Delay of a "DELAY ..." end-of-line mode in milliseconds, or 0 for a line mode.
unsigned DelayOfMode(const std::string& endOfLineMode);
bool IsDelayMode(const std::string& endOfLineMode);

class ReceivePipeline {
public:
    // Received characters (never empty) while redirection runs.
    void Receive(const std::string& chars, const TranslationOptions& options);
    // One elapse of the flush timer: the keystroke text to type now, if any.
    std::string Tick(const TranslationOptions& options);
    // The advanced transformation, as the flush tick applies it to a burst.
    static void process_advanced_options_string(std::string& text, const TranslationOptions& options);

    FlushTimer timer;
    std::string rx_received;
    std::string send_String;

private:
    void ReceiveBasic(const std::string& chars, const TranslationOptions& options);
    void ReceiveAdvanced(const std::string& chars, const TranslationOptions& options);
    void RestartTimer(unsigned intervalMs);
};
