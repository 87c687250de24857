#!/usr/bin/python3
"""A local SMTP server for the mail tests.

Listens on 127.0.0.1 at a free port, prints the port once ready and keeps
running until stdin closes. With --stall-data it takes the message but never
answers the end of DATA; with --stall-quit it accepts it and never answers QUIT. Each accepted message N is written to the output
folder as N.json: the envelope, the login the client gave, whether the session
was under TLS, the headers and every MIME leaf part as the standard library
decodes them (payload in base64)."""

import argparse
import asyncio
import base64
import email
import email.policy
import json
import os
import socket
import ssl
import sys

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

ap = argparse.ArgumentParser()
ap.add_argument("--dir", required=True)
ap.add_argument("--cert")
ap.add_argument("--key")
ap.add_argument("--refuse-rcpt", action="store_true")
ap.add_argument("--auth", help="login:password the server accepts")
ap.add_argument("--stall-data", action="store_true")
ap.add_argument("--stall-quit", action="store_true")
args = ap.parse_args()


class Handler:
    def __init__(self):
        self.count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if args.refuse_rcpt:
            return "550 5.1.1 recipient refused"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if args.stall_data:
            await asyncio.sleep(3600)  # cancelled when the client hangs up
        raw = envelope.original_content
        msg = email.message_from_bytes(raw, policy=email.policy.default)
        parts = []
        for p in msg.walk():
            if p.is_multipart():
                continue
            parts.append({
                "type": p.get_content_type(),
                "charset": p.get_content_charset(),
                "filename": p.get_filename(),
                "data": base64.b64encode(p.get_payload(decode=True) or b"").decode(),
            })
        auth = session.auth_data
        rec = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "login": auth.login.decode() if isinstance(auth, LoginPassword) else None,
            "password": auth.password.decode() if isinstance(auth, LoginPassword) else None,
            "tls": session.ssl is not None,
            "from": str(msg["From"]),
            "to": str(msg["To"]),
            "subject": str(msg["Subject"]),
            "date": str(msg["Date"]) if msg["Date"] else None,
            "content_type": msg.get_content_type(),
            "parts": parts,
            "raw": base64.b64encode(raw).decode(),
        }
        self.count += 1
        path = os.path.join(args.dir, "%d.json" % self.count)
        with open(path + ".tmp", "w") as f:
            json.dump(rec, f)
        os.replace(path + ".tmp", path)
        return "250 2.0.0 Message accepted"

    async def handle_QUIT(self, server, session, envelope):
        if args.stall_quit:
            await asyncio.sleep(3600)  # cancelled when the client hangs up
        return "221 Bye"


def authenticator(server, session, envelope, mechanism, auth_data):
    if not args.auth or not isinstance(auth_data, LoginPassword):
        return AuthResult(success=False, handled=False)
    login, _, password = args.auth.partition(":")
    ok = auth_data.login.decode() == login and auth_data.password.decode() == password
    return AuthResult(success=ok, handled=False, auth_data=auth_data)


s = socket.socket()
s.bind(("127.0.0.1", 0))
port = s.getsockname()[1]
s.close()

params = dict(authenticator=authenticator, auth_require_tls=False)
if args.cert:
    ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    ctx.load_cert_chain(args.cert, args.key)
    params["tls_context"] = ctx
controller = Controller(Handler(), hostname="127.0.0.1", port=port, **params)
controller.start()
print(port, flush=True)
sys.stdin.read()
controller.stop()
