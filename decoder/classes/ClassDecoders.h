// Factories of the class decoders; each call makes a new decoder object, so
// every window class name bound to a family owns a decoder of its own.
#pragma once
#include "MessageTypeDecoder.h"

MessageTypeDecoder* CreateAnimationDecoder();
MessageTypeDecoder* CreateButtonDecoder();
MessageTypeDecoder* CreateComboBoxDecoder();
MessageTypeDecoder* CreateComboBoxExDecoder();
MessageTypeDecoder* CreateDateTimeDecoder();
MessageTypeDecoder* CreateEditDecoder();
MessageTypeDecoder* CreateHeaderDecoder();
MessageTypeDecoder* CreateHotKeyDecoder();
MessageTypeDecoder* CreateIpAddressDecoder();
MessageTypeDecoder* CreateListBoxDecoder();
MessageTypeDecoder* CreateListViewDecoder();
MessageTypeDecoder* CreateMonthCalendarDecoder();
MessageTypeDecoder* CreatePagerDecoder();
MessageTypeDecoder* CreateProgressBarDecoder();
MessageTypeDecoder* CreateRebarDecoder();
MessageTypeDecoder* CreateScrollBarDecoder();
MessageTypeDecoder* CreateStaticDecoder();
MessageTypeDecoder* CreateStatusBarDecoder();
MessageTypeDecoder* CreateTabDecoder();
MessageTypeDecoder* CreateToolbarDecoder();
MessageTypeDecoder* CreateTooltipDecoder();
MessageTypeDecoder* CreateTrackBarDecoder();
MessageTypeDecoder* CreateTreeViewDecoder();
MessageTypeDecoder* CreateUpDownDecoder();
