#include "MessageRecord.h"
#include "PacketReader.h"

// The packet reader logs what it had to cut; a record is made of whatever it read.
MessageRecord* MessageRecordFromPacket(const void* data, size_t size) {
    CapturedPacket packet;
    if (ReadCapturedPacket(data, size, packet) == PacketReadResult::Dropped) return nullptr;
    auto* record = new MessageRecord;
    const PacketFields& fields = packet.fields;
    record->window = fields.window;
    record->known = fields.known;
    record->message = fields.message;
    record->wParam = fields.wParam;
    record->lParam = fields.lParam;
    record->result = fields.result;
    record->time = fields.time;
    record->groupMask = fields.groupMask;
    record->family = fields.family;
    record->isReturn = fields.isReturn;
    record->posted = fields.posted;
    record->text = std::move(packet.text);
    if (packet.declaredStrings == 0 || packet.starts.empty()) return record;
    record->name = &record->text[packet.starts[0]];
    for (size_t index = 1; index < packet.starts.size(); ++index)
        record->lines.push_back(&record->text[packet.starts[index]]);
    return record;
}
