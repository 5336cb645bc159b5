// The UTF-8 bytes of another client's selection, read as it gives them:
// whole or in pieces, and nothing when there is no owner, when the owner
// refuses the form or never answers.
#include "toolkit/x11/selection_bytes.h"

#include <poll.h>
#include <unistd.h>

#include <QByteArray>
#include <array>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <thread>
#include <xcb/xcb.h>

namespace {

using namespace std::chrono_literals;

// A ClipboardOwner plays the other X client, on its own connection and thread, while the test's
// thread calls ReadUtf8Selection and compares the result. Its constructor makes sure that the
// server knows the new owner before the reader can ask. Serve then hands selection requests to
// Reply, which acts by the chosen Answer, and property changes to NextPiece, which continues a
// text begun by Reply. The destructor stops the thread through a pipe before it closes the
// connection both have used.
enum class Answer { Whole, InPieces, Refuse, Never };

// Asks the server and waits for the reply. The 0 makes the server create an atom that does not
// exist yet; without a reply the result is XCB_ATOM_NONE.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    free(reply);
    return atom;
}

// Another client that owns CLIPBOARD and answers requests for UTF8_STRING
// as told, on a connection and a thread of its own, until it is destroyed.
class ClipboardOwner {
  public:
    ClipboardOwner(Answer answer, QByteArray text)
        : m_answer(answer), m_text(std::move(text)), m_connection(xcb_connect(nullptr, nullptr)) {
        m_clipboard = Atom(m_connection, "CLIPBOARD");
        m_utf8 = Atom(m_connection, "UTF8_STRING");
        m_incr = Atom(m_connection, "INCR");
        m_window = xcb_generate_id(m_connection);
        // Never mapped: the window exists only because a selection needs one as its owner. An
        // input-only window must have depth 0 and border width 0.
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window,
                          xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root, 0, 0, 1,
                          1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_set_selection_owner(m_connection, m_window, m_clipboard, XCB_CURRENT_TIME);
        // The reply itself is of no interest. Waiting for it proves that the server has handled
        // the ownership request before it; otherwise the reader, on another connection, could ask
        // first and find no owner.
        free(xcb_get_selection_owner_reply(
            m_connection, xcb_get_selection_owner(m_connection, m_clipboard), nullptr));
        if (pipe(m_stop.data()) != 0)
            ADD_FAILURE() << "no pipe";
        // Started last, since Serve uses the connection, the atoms and the pipe at once.
        m_thread = std::thread([this] { Serve(); });
    }

    ~ClipboardOwner() {
        (void)!write(m_stop[1], "x", 1);
        // The byte just written wakes poll. The thread must have ended before the descriptors and
        // the connection it uses are closed.
        m_thread.join();
        close(m_stop[0]);
        close(m_stop[1]);
        xcb_disconnect(m_connection);
    }

    ClipboardOwner(const ClipboardOwner&) = delete;
    ClipboardOwner& operator=(const ClipboardOwner&) = delete;

  private:
    // Pieces of three bytes, so that a text of a few bytes comes in several.
    static constexpr int kPiece = 3;

    void Serve() {
        // The pipe's read end is polled beside the connection, as poll waits without a time limit
        // and would otherwise not notice the destructor.
        std::array<pollfd, 2> descriptors{
            {{xcb_get_file_descriptor(m_connection), POLLIN, 0}, {m_stop[0], POLLIN, 0}}};
        while (poll(descriptors.data(), descriptors.size(), -1) > 0 &&
               !(descriptors[1].revents & POLLIN)) {
            // Takes every queued event: xcb may read several from the socket at once, and poll
            // does not report those already in its queue.
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
                Handle(event);
                free(event);
            }
            // Requests made while handling events sit in xcb's buffer until flushed, and the
            // reader would wait for them.
            xcb_flush(m_connection);
        }
    }

    void Handle(const xcb_generic_event_t* event) {
        // The top bit marks events sent by another client and is no part of the type.
        const int type = event->response_type & 0x7f;
        if (type == XCB_SELECTION_REQUEST)
            Reply(*reinterpret_cast<const xcb_selection_request_event_t*>(event));
        else if (type == XCB_PROPERTY_NOTIFY)
            NextPiece(*reinterpret_cast<const xcb_property_notify_event_t*>(event));
    }

    void Reply(const xcb_selection_request_event_t& request) {
        // Not even a refusal is sent, so only the reader's own time limit can end its wait.
        if (m_answer == Answer::Never)
            return;
        xcb_atom_t property = request.property;
        // A notification whose property is None means a refusal. Any target other than UTF8_STRING
        // is refused too, whatever the Answer.
        if (m_answer == Answer::Refuse || request.target != m_utf8) {
            property = XCB_NONE;
        } else if (m_answer == Answer::Whole) {
            Put(request.requestor, property, m_utf8, m_text);
        } else {
            // Told of the requester's deletions, each the ask for the next piece.
            const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
            // Selected before the INCR property is written, so that the reader's deletion of it
            // cannot be missed.
            xcb_change_window_attributes(m_connection, request.requestor, XCB_CW_EVENT_MASK,
                                         &events);
            const auto size = static_cast<std::uint32_t>(m_text.size());
            // The type INCR, in place of UTF8_STRING, announces a text in pieces; the value is its
            // size in bytes.
            xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, request.requestor, property,
                                m_incr, 32, 1, &size);
            m_requestor = request.requestor;
            m_property = property;
            m_sent = 0;
        }
        xcb_selection_notify_event_t notify = {};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.time = request.time;
        notify.requestor = request.requestor;
        notify.selection = request.selection;
        notify.target = request.target;
        notify.property = property;
        // Sent after the property is in place, as the reader fetches it on this event. With an
        // empty event mask it goes to the client that created the window.
        xcb_send_event(m_connection, 0, request.requestor, 0,
                       reinterpret_cast<const char*>(&notify));
    }

    // After the last piece, an empty one ends the text.
    void NextPiece(const xcb_property_notify_event_t& changed) {
        // Put's own writes are reported as well, as new values, and must not trigger another
        // piece. The last condition stops everything after the empty piece.
        if (changed.window != m_requestor || changed.atom != m_property ||
            changed.state != XCB_PROPERTY_DELETE || m_sent > m_text.size())
            return;
        const QByteArray piece = m_text.mid(m_sent, kPiece);
        Put(m_requestor, m_property, m_utf8, piece);
        // The 14 bytes of kMarkedText go out as 3, 3, 3, 3 and 2. At 14 the next piece is empty,
        // and counting it as 1 makes m_sent 15, past the size, so that later deletions are
        // ignored.
        m_sent += piece.isEmpty() ? 1 : piece.size();
    }

    void Put(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, const QByteArray& bytes) {
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, property, type, 8,
                            static_cast<std::uint32_t>(bytes.size()), bytes.constData());
    }

    const Answer m_answer;
    const QByteArray m_text;
    xcb_connection_t* const m_connection;
    xcb_atom_t m_clipboard = XCB_NONE;
    xcb_atom_t m_utf8 = XCB_NONE;
    xcb_atom_t m_incr = XCB_NONE;
    xcb_window_t m_window = XCB_NONE;
    // Stays XCB_NONE until Reply starts a text in pieces, so NextPiece matches no window before
    // that.
    xcb_window_t m_requestor = XCB_NONE;
    xcb_atom_t m_property = XCB_NONE;
    qsizetype m_sent = 0;
    std::array<int, 2> m_stop{-1, -1};
    std::thread m_thread;
};

// Split in two literals because "4" and "2" are hex digits and would be read as part of the \xbf
// escape. The byte order mark in front is expected back unchanged.
const QByteArray kMarkedText = QByteArray("\xef\xbb\xbf"
                                          "42 and more");

struct OwnerCase {
    const char* name;
    Answer answer;
    // No value means that nothing was read, which is not the same as an empty text.
    std::optional<QByteArray> read;
};

void PrintTo(const OwnerCase& owner, std::ostream* os) {
    *os << owner.name;
}

const OwnerCase kOwners[] = {
    {"Whole", Answer::Whole, kMarkedText},
    {"InPieces", Answer::InPieces, kMarkedText},
    {"Refusing", Answer::Refuse, std::nullopt},
    {"NeverAnswering", Answer::Never, std::nullopt},
};

class SelectionBytes : public testing::TestWithParam<OwnerCase> {};

TEST_P(SelectionBytes, ReadsWhatTheOwnerGives) {
    const ClipboardOwner owner(GetParam().answer, kMarkedText);
    EXPECT_EQ(ReadUtf8Selection(Selection::Clipboard, 300ms), GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(Owners, SelectionBytes, testing::ValuesIn(kOwners),
                         [](const auto& info) { return std::string(info.param.name); });

// ClipboardOwner takes only CLIPBOARD, so PRIMARY is free unless some other client on the display
// owns it.
TEST(SelectionBytesWithoutOwner, ReadsNothing) {
    EXPECT_EQ(ReadUtf8Selection(Selection::Primary, 300ms), std::nullopt);
}

} // namespace
