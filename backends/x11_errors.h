#pragma once

namespace zek {

// SDL wakes its own wait for events by sending its window a message through a second
// connection to the X display. When the event that woke it is the request to close the
// window, the program destroys the window at once, and the X server may carry out the
// destruction before it delivers that message: the message then fails with BadWindow,
// and Xlib's default handler reports it by ending the program with status 1 instead of
// the 0 of a closed window. This handler drops that error alone, since a message to a
// window that is gone reaches no one, and hands every other error on to the handler it
// replaced. It must be installed before SDL opens the display: SDL's own handler passes
// on what it does not handle to the one in place then. Installing it again does nothing.
void IgnoreMessagesToDestroyedWindows();

}  // namespace zek
