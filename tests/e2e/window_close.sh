# Closing the window, as a window manager asks for it (the WM_DELETE_WINDOW message of
# the close button), ends the program with status 0, and it says nothing.
E2E_LIB=$(cd "$(dirname "$0")/lib" && pwd)
. "$E2E_LIB/common.sh"

BIN=${1:?usage: window_close.sh path/to/zek-logo}
need xdotool python3
make_work_folder

# There is no window manager on the virtual display, so the message is sent through
# Xlib from Python. An X error (such as BadWindow, when the window is gone) is caught and
# told, rather than left to Xlib's handler, which ends Python with no word of which
# window it was.
cat >"$WORK/close_window.py" <<'PY'
import ctypes
import sys

xlib = ctypes.CDLL("libX11.so.6")
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XInternAtom.restype = ctypes.c_ulong
xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]


class ErrorEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("display", ctypes.c_void_p), ("resourceid", ctypes.c_ulong),
                ("serial", ctypes.c_ulong), ("error_code", ctypes.c_ubyte), ("request_code", ctypes.c_ubyte),
                ("minor_code", ctypes.c_ubyte)]


ErrorHandler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.POINTER(ErrorEvent))
errors = []


@ErrorHandler
def record_error(display, error):
    e = error.contents
    text = ctypes.create_string_buffer(200)
    xlib.XGetErrorText(display, e.error_code, text, len(text))
    errors.append("%s for request %d on 0x%x" % (text.value.decode(errors="replace"), e.request_code, e.resourceid))
    return 0


xlib.XGetErrorText.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_char_p, ctypes.c_int]
xlib.XSetErrorHandler.argtypes = [ErrorHandler]
xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(Event)]
xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]

xlib.XSetErrorHandler(record_error)
display = xlib.XOpenDisplay(None)
if not display:
    sys.exit("cannot open the display")
window = int(sys.argv[1])
event = Event()
event.xclient.type = 33  # ClientMessage
event.xclient.window = window
event.xclient.message_type = xlib.XInternAtom(display, b"WM_PROTOCOLS", 0)
event.xclient.format = 32
event.xclient.data[0] = xlib.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
xlib.XSendEvent(display, window, 0, 0, ctypes.byref(event))
xlib.XSync(display, 0)
xlib.XCloseDisplay(display)
if errors:
    sys.exit("the close message to window 0x%x failed: %s" % (window, "; ".join(errors)))
PY
python3 -c 'import ctypes; ctypes.CDLL("libX11.so.6")' 2>/dev/null || skip "python3 cannot load libX11 through ctypes"
start_xvfb 1024x768x24

start_in_window "$BIN"
sleep 0.5
is_running "$PID" || fail "the program ended by itself: $(cat "$WORK/out.txt")"

timeout 10 python3 "$WORK/close_window.py" "$WINDOW" 2>"$WORK/close.err" ||
    fail "could not send the close message: $(cat "$WORK/close.err"); the program said: $(cat "$WORK/out.txt")"
wait_for 10 has_ended "$PID" || fail "the program did not end when its window was closed"
wait "$PID"
status=$?
[ "$status" -eq 0 ] || fail "closing the window ended the program with status $status: $(cat "$WORK/out.txt")"
[ ! -s "$WORK/out.txt" ] || fail "closing the window made the program say: $(cat "$WORK/out.txt")"
echo "PASS: closing the window ended the program with status 0, silently"
