/*
 * Hooks the shell's autocomplete object onto an edit control with a fixed word list. Attach starts
 * COM on the calling thread, creates the IAutoComplete2 object, hands it a WordList enumerator
 * over a copy of the words, and sets the suggestion options. The enumerator is reference-counted
 * and deletes itself when its last reference goes. The destructor releases the completion object,
 * and undoes COM startup only when Attach's CoInitializeEx succeeded.
 */
#include "ClassNameAutoComplete.h"
#include <algorithm>
#include <objbase.h>
#include <shldisp.h>
#include <shlguid.h>
#include <shlobj.h>
#include "DiagLog.h"

namespace {
// The word list the completion object walks through; it keeps its own copies.
class WordList final : public IEnumString {
public:
    // Starts with one reference, held by the creator; position_ is the index of the next word Next
    // hands out, so a Clone resumes where this one stands.
    explicit WordList(const std::vector<WString>& words, size_t position = 0) : words_(words), position_(position) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
        if (!out) return E_POINTER;
        if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IEnumString)) {
            *out = static_cast<IEnumString*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
    ULONG STDMETHODCALLTYPE Release() override {
        LONG left = InterlockedDecrement(&references_);
        // The destructor is private, so reaching zero here is the only way the object is
        // destroyed.
        if (!left) delete this;
        return left;
    }

    HRESULT STDMETHODCALLTYPE Next(ULONG wanted, LPOLESTR* out, ULONG* fetched) override {
        if (!out) return E_POINTER;
        ULONG given = 0;
        while (given < wanted && position_ < words_.size()) {
            const WString& word = words_[position_++];
            // Each string goes out in CoTaskMemAlloc memory that the caller frees; the size
            // includes the terminator, e.g. a 4-character word copies 5 × 2 = 10 bytes.
            size_t bytes = (word.GetLength() + 1) * sizeof(wchar_t);
            auto* copy = static_cast<wchar_t*>(CoTaskMemAlloc(bytes));
            if (!copy) break;
            CopyMemory(copy, word.c_str(), bytes);
            out[given++] = copy;
        }
        if (fetched) *fetched = given;
        // S_FALSE when the words ran out or an allocation failed first, e.g. asking for 5 with 3
        // left gives 3 strings and S_FALSE.
        return given == wanted ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
        // Clamped so position_ never passes words_.size(); S_FALSE once the end is reached.
        position_ = std::min<size_t>(words_.size(), position_ + count);
        return position_ < words_.size() ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Reset() override {
        position_ = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Clone(IEnumString** out) override {
        if (!out) return E_POINTER;
        *out = new WordList(words_, position_);
        return S_OK;
    }

private:
    ~WordList() = default;
    std::vector<WString> words_;
    size_t position_;
    LONG references_ = 1;
};
}  // namespace

ClassNameAutoComplete::~ClassNameAutoComplete() {
    if (completion_) completion_->Release();
    if (comStarted_) CoUninitialize();
}

bool ClassNameAutoComplete::Attach(HWND edit, const std::vector<WString>& words) {
    // The destructor balances this with CoUninitialize only when it succeeded; a thread already in
    // another apartment mode gets false and is left as it was.
    comStarted_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    IAutoComplete2* completion = nullptr;
    HRESULT created = CoCreateInstance(CLSID_AutoComplete, nullptr, CLSCTX_INPROC_SERVER, IID_IAutoComplete2,
                                       reinterpret_cast<void**>(&completion));
    if (FAILED(created) || !completion) {
        DiagLog(L"Class name completion is not available (0x%08lX)", static_cast<unsigned long>(created));
        return false;
    }
    WordList* list = new WordList(words);
    HRESULT attached = completion->Init(edit, list, nullptr, nullptr);
    // The creator's first reference is given up whatever Init returned; the completion object
    // keeps only the references it took itself.
    list->Release();
    if (FAILED(attached)) {
        DiagLog(L"Class name completion could not be attached (0x%08lX)", static_cast<unsigned long>(attached));
        completion->Release();
        return false;
    }
    // Suggestions drop down as the user types, and the up and down keys open the list.
    completion->SetOptions(ACO_AUTOSUGGEST | ACO_UPDOWNKEYDROPSLIST);
    completion_ = completion;
    return true;
}
