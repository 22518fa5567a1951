// X11's session manager asks its clients to save themselves (the X Session
// Management Protocol's SaveYourself) both before a log-off or shut-down and
// for a checkpoint, a save while the session goes on. Qt hands both to the
// program as the same question (commitDataRequest) and keeps the message's
// shutdown flag to its xcb plugin. The question is asked while libSM handles
// the message: libICE has read it into the connection's input buffer (as
// ICEmsg.h's reading macros do), and the buffer stays its own until the
// program asks the manager for anything further. The connection's layout
// (ICEconn.h) and the message's (SMproto.h) are public and fixed, the latter
// by the protocol itself.
#include "x11windowsystem.h"

#include <cstring>
#include <X11/ICE/ICElib.h>
// The order matters: ICEconn.h and SMproto.h use what the headers before
// them define.
#include <X11/ICE/ICEconn.h>
#include <X11/SM/SM.h>
#include <X11/SM/SMproto.h>

namespace {

struct Answer
{
    bool ending = true;
};

// The save a connection is handling now, if it is one.
const smSaveYourselfMsg *saveInHand(IceConn connection)
{
    if (connection->dispatch_level == 0 || !connection->inbuf || !connection->process_msg_info)
        return nullptr;
    const auto *message = reinterpret_cast<const smSaveYourselfMsg *>(connection->inbuf);
    const int first = static_cast<unsigned char>(connection->his_min_opcode);
    const int last = static_cast<unsigned char>(connection->his_max_opcode);
    if (message->majorOpcode < first || message->majorOpcode > last)
        return nullptr; // ICE's own messages, opcode 0
    const _IceProcessMsgInfo &protocol = connection->process_msg_info[message->majorOpcode - first];
    if (!protocol.in_use || !protocol.protocol || std::strcmp(protocol.protocol->protocol_name, "XSMP") != 0)
        return nullptr;
    return message->minorOpcode == SM_SaveYourself ? message : nullptr;
}

// libICE names each connection it holds to a watch added while they are open.
void inspect(IceConn connection, IcePointer answer, Bool opening, IcePointer *)
{
    if (!opening)
        return;
    if (const smSaveYourselfMsg *save = saveInHand(connection))
        static_cast<Answer *>(answer)->ending = save->shutdown;
}

} // namespace

namespace vcl {

bool X11WindowSystem::sessionEnding() const
{
    // Where no save is found in hand, the question is taken for the end, as
    // the desktops that ask only then mean it.
    Answer answer;
    if (IceAddConnectionWatch(inspect, &answer))
        IceRemoveConnectionWatch(inspect, &answer);
    return answer.ending;
}

} // namespace vcl
