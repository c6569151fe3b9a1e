// What a scripted panel does wrong on purpose: it goes away in the middle of
// a message, or drops a write without a word.

#include "scriptedpanel.h"

void ScriptedPanel::unplugAt(e_ID_OPER operation, int reports)
{
    m_panel->unplugDuringMessage(int(operation), reports);
}

void ScriptedPanel::dropWrites(e_ID_OPER operation)
{
    respond(operation, [](const QByteArray &) { return QList<Message>(); });
}

ScriptedPanel::Responder ScriptedPanel::echoAs(e_ID_OPER reply)
{
    return [reply](const QByteArray &request) {
        const auto header = records::readMessageHeader(request);
        if (!header)
            return QList<Message>();
        return QList<Message>{Message{reply, header->index, request.mid(records::kDataOffset)}};
    };
}
