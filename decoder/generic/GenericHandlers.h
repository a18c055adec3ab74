// Handlers of the generic table's rows. A row without a decode handler gets
// the two default parameter lines; one without a return handler, the default
// return line. A row's own handler alone writes the lines and may write none.
//
// Every read through a parameter goes through the safe reads: the window that
// receives the message may be sent any value as a pointer.
#pragma once
#include "DecodedMessage.h"

// Window creation and styles (CreateHandlers.cpp).
void DecodeCreate(DecodedMessage& message);
void DecodeStyleChange(DecodedMessage& message);

// Size, position and activation (SizeMoveHandlers.cpp).
void DecodeMove(DecodedMessage& message);
void DecodeSize(DecodedMessage& message);
void DecodeSizing(DecodedMessage& message);
void DecodeMoving(DecodedMessage& message);
void DecodeWindowPos(DecodedMessage& message);
void DecodeMinMaxInfo(DecodedMessage& message);
void ReturnMinMaxInfo(DecodedMessage& message, LRESULT result);
void DecodeNcCalcSize(DecodedMessage& message);
void DecodeActivate(DecodedMessage& message);

// Texts and fonts (TextHandlers.cpp).
void DecodeSetText(DecodedMessage& message);
void DecodeGetText(DecodedMessage& message);
void ReturnGetText(DecodedMessage& message, LRESULT result);
void ReturnTextLength(DecodedMessage& message, LRESULT result);
void DecodeWinIniChange(DecodedMessage& message);
void DecodeDevModeChange(DecodedMessage& message);
void DecodeSetFont(DecodedMessage& message);
void ReturnGetFont(DecodedMessage& message, LRESULT result);

// Data handed from one program to another (DataHandlers.cpp).
void DecodeCopyData(DecodedMessage& message);

// The mouse (MouseHandlers.cpp).
void DecodeMouseMove(DecodedMessage& message);
void DecodeLButtonDown(DecodedMessage& message);
void DecodeSetCursor(DecodedMessage& message);
void DecodeMouseActivate(DecodedMessage& message);
void ReturnMouseActivate(DecodedMessage& message, LRESULT result);
void DecodeNcHitTest(DecodedMessage& message);
void ReturnNcHitTest(DecodedMessage& message, LRESULT result);
void DecodeParentNotify(DecodedMessage& message);
void DecodeCaptureChanged(DecodedMessage& message);

// Painting (PaintHandlers.cpp).
void DecodeSetRedraw(DecodedMessage& message);
void DecodeEraseBackground(DecodedMessage& message);
void DecodeDrawItem(DecodedMessage& message);
void DecodeNcPaint(DecodedMessage& message);
void DecodePrintClient(DecodedMessage& message);

// Focus, state and session (StateHandlers.cpp).
void DecodeSetFocus(DecodedMessage& message);
void DecodeKillFocus(DecodedMessage& message);
void DecodeEnable(DecodedMessage& message);
void DecodeShowWindow(DecodedMessage& message);
void DecodeQueryEndSession(DecodedMessage& message);
void ReturnCanTerminate(DecodedMessage& message, LRESULT result);
void DecodeActivateApp(DecodedMessage& message);
void DecodeNcActivate(DecodedMessage& message);
void ReturnNcActivate(DecodedMessage& message, LRESULT result);
void DecodeNotifyFormat(DecodedMessage& message);
void ReturnNotifyFormat(DecodedMessage& message, LRESULT result);
void DecodeQueryUiState(DecodedMessage& message);
void ReturnQueryUiState(DecodedMessage& message, LRESULT result);

// Keyboard, timers and scrolling (InputHandlers.cpp).
void DecodeKey(DecodedMessage& message);
void DecodeGetDlgCode(DecodedMessage& message);
void ReturnGetDlgCode(DecodedMessage& message, LRESULT result);
void DecodeTimer(DecodedMessage& message);
void DecodeScroll(DecodedMessage& message);

// Notifications from controls to their parent (NotifyHandlers.cpp).
void DecodeCommand(DecodedMessage& message);
void DecodeNotify(DecodedMessage& message);

// Return values that only tell true from false (SizeMoveHandlers.cpp).
void ReturnContinueProcessing(DecodedMessage& message, LRESULT result);
void ReturnProcessed(DecodedMessage& message, LRESULT result);
