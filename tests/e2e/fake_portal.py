"""A stand-in for the desktop portal's GlobalShortcuts interface, on the test's own session bus.

Usage: fake_portal.py BINDINGS-FILE

Answers CreateSession and BindShortcuts as the portal does (a Request object path at once,
its Response signal after), writes each bound shortcut as "ID TRIGGER" lines to BINDINGS-FILE,
and on the test's call org.tavimor.TestPortal.Press(ID, TIMES) sends Activated TIMES times
(a held key) and then Deactivated to the session that bound it. Prints "ready" once it owns
the portal's name, and "bound" after each answer to BindShortcuts.
"""
import sys

from gi.repository import Gio, GLib

NAME = "org.freedesktop.portal.Desktop"
PATH = "/org/freedesktop/portal/desktop"
SHORTCUTS = "org.freedesktop.portal.GlobalShortcuts"
XML = """<node>
<interface name="org.freedesktop.portal.GlobalShortcuts">
  <method name="CreateSession">
    <arg type="a{sv}" direction="in"/><arg type="o" direction="out"/>
  </method>
  <method name="BindShortcuts">
    <arg type="o" direction="in"/><arg type="a(sa{sv})" direction="in"/>
    <arg type="s" direction="in"/><arg type="a{sv}" direction="in"/>
    <arg type="o" direction="out"/>
  </method>
  <signal name="Activated">
    <arg type="o"/><arg type="s"/><arg type="t"/><arg type="a{sv}"/>
  </signal>
  <signal name="Deactivated">
    <arg type="o"/><arg type="s"/><arg type="t"/><arg type="a{sv}"/>
  </signal>
  <property name="version" type="u" access="read"/>
</interface>
<interface name="org.tavimor.TestPortal">
  <method name="Press"><arg type="s" direction="in"/><arg type="u" direction="in"/></method>
</interface>
</node>"""
SESSION_XML = """<node><interface name="org.freedesktop.portal.Session">
  <method name="Close"/></interface></node>"""

bindings_file = sys.argv[1]
bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
sessions = {}  # session path -> (client, registration id)
bound = {}  # shortcut id -> session path


def respond(client, request, results, said=None):
    def send():
        bus.emit_signal(client, request, "org.freedesktop.portal.Request", "Response",
                        GLib.Variant("(ua{sv})", (0, results)))
        if said:
            print(said, flush=True)
        return False
    GLib.timeout_add(50, send)


def close_session(path):
    client, registration = sessions.pop(path, (None, None))
    if registration is not None:
        bus.unregister_object(registration)
    for shortcut in [s for s, p in bound.items() if p == path]:
        del bound[shortcut]


def session_call(conn, sender, path, interface, method, params, invocation):
    close_session(path)
    invocation.return_value(None)


def portal_call(conn, sender, path, interface, method, params, invocation):
    client = sender[1:].replace(".", "_")
    if method == "CreateSession":
        options = params.unpack()[0]
        request = f"{PATH}/request/{client}/{options['handle_token']}"
        session = f"{PATH}/session/{client}/{options['session_handle_token']}"
        node = Gio.DBusNodeInfo.new_for_xml(SESSION_XML)
        registration = bus.register_object(session, node.interfaces[0], session_call, None, None)
        sessions[session] = (sender, registration)
        invocation.return_value(GLib.Variant("(o)", (request,)))
        respond(sender, request, {"session_handle": GLib.Variant("s", session)})
    elif method == "BindShortcuts":
        session, shortcuts, _parent, options = params.unpack()
        request = f"{PATH}/request/{client}/{options['handle_token']}"
        with open(bindings_file, "a") as out:
            for shortcut, properties in shortcuts:
                bound[shortcut] = session
                out.write(f"{shortcut} {properties.get('preferred_trigger', '-')}\n")
        invocation.return_value(GLib.Variant("(o)", (request,)))
        respond(sender, request, {}, "bound")
    elif method == "Press":
        shortcut, times = params.unpack()
        session = bound.get(shortcut)
        if session is not None:
            client_name = sessions[session][0]
            args = GLib.Variant("(osta{sv})", (session, shortcut, 0, {}))
            for _ in range(times):
                bus.emit_signal(client_name, PATH, SHORTCUTS, "Activated", args)
            bus.emit_signal(client_name, PATH, SHORTCUTS, "Deactivated", args)
        invocation.return_value(None)


def get_property(conn, sender, path, interface, name):
    return GLib.Variant("u", 1)


node = Gio.DBusNodeInfo.new_for_xml(XML)
for info in node.interfaces:
    bus.register_object(PATH, info, portal_call, get_property, None)


def owned(*_):
    print("ready", flush=True)


Gio.bus_own_name_on_connection(bus, NAME, Gio.BusNameOwnerFlags.NONE, owned, None)
GLib.MainLoop().run()
