"""Stand-ins for the desktop's screen savers and logind's session, on the test's own bus.

Usage: fake_session_lock.py

On the session bus (DBUS_SESSION_BUS_ADDRESS) it owns org.freedesktop.ScreenSaver (at
/org/freedesktop/ScreenSaver) and org.gnome.ScreenSaver (at /org/gnome/ScreenSaver): GetActive
and the ActiveChanged signal; and org.freedesktop.login1, as logind owns it on the system bus
(the test points DBUS_SYSTEM_BUS_ADDRESS at the same bus): the Manager's GetSession, which
answers any name with one session, and that session's LockedHint and Active properties with
PropertiesChanged. The test changes them with org.tavimor.TestLock.SetSaver(NAME, ACTIVE)
(NAME "freedesktop" or "gnome") and SetSession(LOCKED, ACTIVE), both on the login1 name's
object /org/tavimor/TestLock. Prints "ready" once it owns all three names.
"""
from gi.repository import Gio, GLib

SAVERS = {
    "freedesktop": ("org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver"),
    "gnome": ("org.gnome.ScreenSaver", "/org/gnome/ScreenSaver"),
}
LOGIN = "org.freedesktop.login1"
SESSION_PATH = "/org/freedesktop/login1/session/_31"
SAVER_XML = """<node><interface name="{0}">
  <method name="GetActive"><arg type="b" direction="out"/></method>
  <signal name="ActiveChanged"><arg type="b"/></signal>
</interface></node>"""
MANAGER_XML = """<node><interface name="org.freedesktop.login1.Manager">
  <method name="GetSession"><arg type="s" direction="in"/><arg type="o" direction="out"/></method>
</interface></node>"""
SESSION_XML = """<node><interface name="org.freedesktop.login1.Session">
  <property name="LockedHint" type="b" access="read"/>
  <property name="Active" type="b" access="read"/>
</interface></node>"""
TEST_XML = """<node><interface name="org.tavimor.TestLock">
  <method name="SetSaver"><arg type="s" direction="in"/><arg type="b" direction="in"/></method>
  <method name="SetSession"><arg type="b" direction="in"/><arg type="b" direction="in"/></method>
</interface></node>"""

bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
saver_active = {name: False for name in SAVERS}
session = {"LockedHint": False, "Active": True}


def register(path, xml, call, get=None):
    info = Gio.DBusNodeInfo.new_for_xml(xml).interfaces[0]
    bus.register_object(path, info, call, get, None)


def saver_call(name):
    def call(conn, sender, path, interface, method, params, invocation):
        invocation.return_value(GLib.Variant("(b)", (saver_active[name],)))
    return call


def manager_call(conn, sender, path, interface, method, params, invocation):
    invocation.return_value(GLib.Variant("(o)", (SESSION_PATH,)))


def session_property(conn, sender, path, interface, name):
    return GLib.Variant("b", session[name])


def test_call(conn, sender, path, interface, method, params, invocation):
    if method == "SetSaver":
        name, active = params.unpack()
        saver_active[name] = active
        service, saver_path = SAVERS[name]
        bus.emit_signal(None, saver_path, service, "ActiveChanged", GLib.Variant("(b)", (active,)))
    else:
        session["LockedHint"], session["Active"] = params.unpack()
        changed = {key: GLib.Variant("b", value) for key, value in session.items()}
        bus.emit_signal(None, SESSION_PATH, "org.freedesktop.DBus.Properties", "PropertiesChanged",
                        GLib.Variant("(sa{sv}as)",
                                     ("org.freedesktop.login1.Session", changed, [])))
    invocation.return_value(None)


for name, (service, path) in SAVERS.items():
    register(path, SAVER_XML.format(service), saver_call(name))
register("/org/freedesktop/login1", MANAGER_XML, manager_call)
register(SESSION_PATH, SESSION_XML, None, session_property)
register("/org/tavimor/TestLock", TEST_XML, test_call)

pending = {service for service, _ in SAVERS.values()} | {LOGIN}


def owned(_conn, name):
    pending.discard(name)
    if not pending:
        print("ready", flush=True)


for name in sorted(pending):
    Gio.bus_own_name_on_connection(bus, name, Gio.BusNameOwnerFlags.NONE, owned, None)
GLib.MainLoop().run()
