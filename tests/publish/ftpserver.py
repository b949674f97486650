#!/usr/bin/python3
"""Loopback FTP server for the publishing tests.

Serves --root on 127.0.0.1 at a free port, prints the port on one line and
runs until its standard input closes. With --log FILE, the name of each
command received is added to FILE as a line, so that a test can wait for one. Uploads are stored exactly as they
arrive, in either transfer type, and names that are not UTF-8 keep their
bytes, as a stock server does. Every user has the password
"secret-pw"; the login name picks the server's behaviour:

  rw       read and write
  ro       read only (uploads, deletes and new folders are refused)
  slow     read and write, data moving at --rate bytes a second
  drop     read and write, an upload's data connection cut after 2048 bytes
  full     read and write, every file write fails with "no space left"
  hostile  read only, every folder listed as the bytes of --listing
  endless  read only, every folder listed as ordinary lines without end
  loop     read only, every folder named "d" is the folder it is in, so
           each folder that holds one lists itself again below
  hold     read and write; once an upload's data are in, the command
           connection goes silent (no "226", nothing more answered), as one
           that a router dropped looks
  holdrename  read and write; the same from the RNFR after an upload
  holdcwd, holddele, holdmkd, holdrmd
           read and write; the same from that command on
  holdget  read and write; once a download's data are out, no "226"
  noepsv   read and write; EPSV is refused with "500", and the command
           connection is cut without a reply when an upload starts, as a
           broken network would
  askdots  read and write, as vsftpd and many servers: a listing holds dot
           files only when asked for them ("LIST -a /folder"), and MLST and
           MLSD are unknown commands
With --dead, a connection going silent takes the whole server with it:
nothing more is answered on any connection, and a new one gets no greeting,
as a network that dropped looks. With --log, a connection going silent adds
the line HELD, and each new connection the line CONNECT.
"""
import argparse
import errno
import os
import sys
import threading

try:
    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.filesystems import AbstractedFS
    from pyftpdlib.handlers import DTPHandler, FTPHandler, ThrottledDTPHandler
    from pyftpdlib.servers import FTPServer
except ImportError:
    print("pyftpdlib is missing", file=sys.stderr)
    sys.exit(77)

PASSWORD = "secret-pw"
WRITE = "elradfmwMT"


class FullFile:
    def __init__(self, f):
        self._f = f

    def write(self, data):
        raise OSError(errno.ENOSPC, os.strerror(errno.ENOSPC))

    def __getattr__(self, name):
        return getattr(self._f, name)


class StoringDTPHandler(DTPHandler):
    """Keeps the bytes of an upload as they came over the wire."""

    def enable_receiving(self, type, cmd):
        DTPHandler.enable_receiving(self, type, cmd)
        self._data_wrapper = None


class DroppingDTPHandler(StoringDTPHandler):
    limit = 2048
    ac_in_buffer_size = 1024

    def handle_read(self):
        StoringDTPHandler.handle_read(self)
        if self.tot_bytes_received >= self.limit and not self.transfer_finished:
            # Gone without a goodbye, as a broken network would be.
            self._resp = ("426 Connection closed; transfer aborted.", print)
            self.socket.shutdown(2)
            self.close()

    handle_read_event = handle_read


class TestFS(AbstractedFS):
    listing = b""

    def open(self, filename, mode):
        f = AbstractedFS.open(self, filename, mode)
        if self.cmd_channel.username == "full" and ("w" in mode or "a" in mode):
            return FullFile(f)
        return f

    def format_list(self, basedir, listing, ignore_err=True):
        if self.cmd_channel.username == "hostile":
            return iter([self.listing])
        if self.cmd_channel.username == "endless":
            return endless_listing()
        return AbstractedFS.format_list(self, basedir, listing, ignore_err)

    def listdir(self, path):
        names = AbstractedFS.listdir(self, path)
        if self.cmd_channel.username == "askdots" and not self.cmd_channel.show_dots:
            names = [n for n in names if not n.startswith(".")]
        return names

    def ftp2fs(self, ftppath):
        if self.cmd_channel.username == "loop":
            parts = [p for p in self.ftpnorm(ftppath).split("/") if p and p != "d"]
            ftppath = "/" + "/".join(parts)
        return AbstractedFS.ftp2fs(self, ftppath)


def endless_listing():
    n = 0
    while True:
        lines = b"".join(b"-rw-r--r--   1 owner group 4096 Jan 01 00:00 entry%09d.htm\r\n" % (n + k) for k in range(1000))
        n += 1000
        yield lines


class Handler(FTPHandler):
    abstracted_fs = TestFS
    dtp_handler = StoringDTPHandler
    # Names that are not UTF-8 go back and forth as their bytes.
    unicode_errors = "surrogateescape"
    rate = 20000
    command_log = None
    silent = False
    storing = False
    show_dots = False
    fetching = False
    # With --dead: set once any connection went silent.
    whole_server = False
    dead = False

    def note(self, text):
        if Handler.command_log:
            with open(Handler.command_log, "a") as f:
                f.write(text + "\n")

    def go_silent(self):
        self.silent = True
        if Handler.whole_server:
            Handler.dead = True
        self.note("HELD")

    def handle(self):
        self.note("CONNECT")
        if Handler.dead:
            self.silent = True
            return None
        return FTPHandler.handle(self)

    def pre_process_command(self, line, cmd, arg):
        if self.silent or Handler.dead:
            return None
        self.note(cmd)
        if self.username == "hold" + cmd.lower() and cmd in ("CWD", "DELE", "MKD", "RMD"):
            self.go_silent()
            return None
        if cmd == "STOR":
            self.storing = True
            if self.username == "noepsv":
                self.close()
                return None
        if self.username == "askdots" and cmd in ("MLST", "MLSD"):
            self.respond('500 Unknown command.')
            return None
        if self.username == "askdots" and cmd in ("LIST", "NLST"):
            # Options first, as "ls" takes them: "-a" shows dot files.
            options = ""
            if arg.startswith("-"):
                options, _, arg = arg.partition(" ")
            self.show_dots = "a" in options
        if cmd == "RETR":
            self.fetching = True
        if cmd == "RNFR" and self.username == "holdrename":
            self.go_silent()
            return None
        return FTPHandler.pre_process_command(self, line, cmd, arg)

    def respond(self, resp, *args, **kwargs):
        if self.silent or Handler.dead:
            return None
        if resp.startswith("226") and ((self.storing and self.username == "hold")
                                       or (self.fetching and self.username == "holdget")):
            self.go_silent()
            return None
        if resp.startswith("226"):
            self.storing = False
            self.fetching = False
        return FTPHandler.respond(self, resp, *args, **kwargs)

    def ftp_EPSV(self, line):
        if self.username == "noepsv":
            self.respond("500 EPSV not understood.")
            return None
        return FTPHandler.ftp_EPSV(self, line)

    def on_login(self, username):
        if username == "slow":
            throttled = type("Slow", (StoringDTPHandler, ThrottledDTPHandler), {"read_limit": self.rate, "write_limit": self.rate})
            self.dtp_handler = throttled
        elif username == "drop":
            self.dtp_handler = DroppingDTPHandler


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--rate", type=int, default=20000)
    parser.add_argument("--listing")
    parser.add_argument("--log")
    parser.add_argument("--dead", action="store_true")
    args = parser.parse_args()

    authorizer = DummyAuthorizer()
    for user in ("rw", "slow", "drop", "full", "hold", "holdrename", "holdcwd", "holddele", "holdmkd", "holdrmd", "holdget",
                 "noepsv", "askdots"):
        authorizer.add_user(user, PASSWORD, args.root, perm=WRITE)
    for user in ("ro", "hostile", "endless", "loop"):
        authorizer.add_user(user, PASSWORD, args.root, perm="elr")
    if args.listing:
        with open(args.listing, "rb") as f:
            TestFS.listing = f.read()
    Handler.authorizer = authorizer
    Handler.rate = args.rate
    Handler.command_log = args.log
    Handler.whole_server = args.dead
    Handler.passive_ports = None
    Handler.auth_failed_timeout = 0.05
    server = FTPServer(("127.0.0.1", 0), Handler)
    print(server.socket.getsockname()[1], flush=True)

    def watch_stdin():
        sys.stdin.read()
        os._exit(0)

    threading.Thread(target=watch_stdin, daemon=True).start()
    server.serve_forever()


if __name__ == "__main__":
    import logging
    logging.basicConfig(level=logging.CRITICAL)
    main()
