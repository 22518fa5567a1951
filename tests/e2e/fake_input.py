"""KWin's fake input (org_kde_kwin_fake_input, in plasma-wayland-protocols):
keys pressed on KWin's own keyboard from a Wayland client of the tests'
own, as KDE Connect's remote input does; they go through KWin's input
handling, its shortcuts first, then to the window with the keyboard focus.
The Wayland wire protocol is spoken directly: a connection, the registry,
one bound global and a sync are all it takes.

KWin hands the interface only to the clients it trusts (a desktop file
that names it) or to any client where KWIN_WAYLAND_NO_PERMISSION_CHECKS is
set, as the tests' sessions set it.
"""

import os
import socket
import struct

# Linux input event codes (linux/input-event-codes.h) of the keys the cases
# press, by the key names xdotool and the shells use.
KEY_CODES = {
    "Escape": 1, "Tab": 15, "Return": 28, "Control_L": 29, "ctrl": 29, "Shift_L": 42, "shift": 42,
    "Alt_L": 56, "alt": 56, "space": 57, "F4": 62, "Up": 103, "Down": 108,
}
PRESSED, RELEASED = 1, 0


class Connection:
    """One Wayland connection, its objects numbered as the client makes them."""

    def __init__(self, path):
        self.socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.socket.settimeout(10)
        self.socket.connect(path)
        self.next_id = 2  # 1 is wl_display
        self.buffer = b""

    def new_id(self):
        self.next_id += 1
        return self.next_id - 1

    @staticmethod
    def string(text):
        data = text.encode() + b"\0"
        return struct.pack("=I", len(data)) + data + b"\0" * (-len(data) % 4)

    def send(self, obj, opcode, payload=b""):
        self.socket.sendall(struct.pack("=II", obj, (8 + len(payload)) << 16 | opcode) + payload)

    def events(self):
        """The next event: (object, opcode, payload)."""
        while True:
            if len(self.buffer) >= 8:
                obj, word = struct.unpack_from("=II", self.buffer)
                size = word >> 16
                if len(self.buffer) >= size:
                    payload, self.buffer = self.buffer[8:size], self.buffer[size:]
                    if obj == 1 and word & 0xFFFF == 0:  # wl_display.error
                        raise RuntimeError("the compositor refused: %r" % payload[12:].split(b"\0")[0].decode())
                    return obj, word & 0xFFFF, payload
            chunk = self.socket.recv(4096)
            if not chunk:
                raise RuntimeError("the compositor closed the connection")
            self.buffer += chunk

    def roundtrip(self, on_event=None):
        """Until the compositor has handled every request sent before:
        wl_display.sync, answered by wl_callback.done."""
        callback = self.new_id()
        self.send(1, 0, struct.pack("=I", callback))
        while True:
            obj, opcode, payload = self.events()
            if obj == callback and opcode == 0:
                return
            if on_event:
                on_event(obj, opcode, payload)

    def close(self):
        self.socket.close()


class FakeInput:
    """KWin's fake input device, bound once and kept for the session."""

    INTERFACE = "org_kde_kwin_fake_input"

    def __init__(self, runtime_dir, wayland_display):
        self.connection = Connection(os.path.join(runtime_dir, wayland_display))
        registry = self.connection.new_id()
        self.connection.send(1, 1, struct.pack("=I", registry))  # wl_display.get_registry
        found = []

        def heard(obj, opcode, payload):
            if obj == registry and opcode == 0:  # wl_registry.global
                name, length = struct.unpack_from("=II", payload)
                interface = payload[8 : 8 + length - 1].decode()
                version = struct.unpack_from("=I", payload, 8 + length + (-length % 4))[0]
                if interface == self.INTERFACE:
                    found.append((name, version))

        self.connection.roundtrip(heard)
        if not found or found[0][1] < 4:
            self.connection.close()
            raise RuntimeError("KWin offers no %s of version 4 (its keyboard) to this client" % self.INTERFACE)
        name, _ = found[0]
        self.device = self.connection.new_id()
        # wl_registry.bind: name, then the new object's interface, version and id.
        self.connection.send(registry, 0, struct.pack("=I", name) + Connection.string(self.INTERFACE) + struct.pack("=II", 4, self.device))
        self.connection.send(self.device, 0, Connection.string("kvirdla tests") + Connection.string("the end-to-end cases press keys"))
        self.connection.roundtrip()

    def keys(self, *names):
        """Keys pressed together, as a hand presses them, and released."""
        codes = [KEY_CODES[n] for n in names]
        for code in codes:
            self.connection.send(self.device, 10, struct.pack("=II", code, PRESSED))  # keyboard_key
        for code in reversed(codes):
            self.connection.send(self.device, 10, struct.pack("=II", code, RELEASED))
        self.connection.roundtrip()

    def close(self):
        self.connection.close()
