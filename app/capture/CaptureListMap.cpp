/*
 * Keeps one CaptureList per window, keyed by the handle's bits; the map owns each list and deletes
 * it, with its records, on Remove, RemoveAll or destruction.
 */
#include "CaptureList.h"

namespace {
uintptr_t Key(HWND window) { return reinterpret_cast<uintptr_t>(window); }
}

CaptureListMap::~CaptureListMap() {
    RemoveAll();
    DeleteCriticalSection(&lock_);
}

CaptureList* CaptureListMap::Find(HWND window) {
    CaptureList** found = lists_.Find(Key(window));
    return found ? *found : nullptr;
}

bool CaptureListMap::Add(HWND window) {
    // A second Add for a window keeps its existing list and records.
    if (Find(window)) return false;
    auto* list = new CaptureList;
    list->window = window;
    lists_.Set(Key(window), list);
    return true;
}

bool CaptureListMap::Remove(HWND window) {
    CaptureList* list = Find(window);
    if (!list) return false;
    lists_.Remove(Key(window));
    delete list;
    return true;
}

void CaptureListMap::RemoveAll() {
    lists_.ForEach([](uintptr_t, CaptureList*& list) { delete list; });
    lists_.RemoveAll();
}
