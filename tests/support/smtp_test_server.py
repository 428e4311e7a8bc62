"""A mail server on loopback for the mail tests: Debian's aiosmtpd, run by /usr/bin/python3.

In "starttls" mode the client must switch to TLS (a self-signed certificate made at start)
before anything else and must log in (PLAIN or LOGIN) before it may send. In "plain" mode the
server offers no STARTTLS at all, which a careful client has to refuse. Every message received
is written to the mail folder as NNNN.eml, complete or not at all.
"""

import argparse
import os
import signal
import ssl
import subprocess
import sys

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


def make_certificate(folder):
    cert = os.path.join(folder, "server-cert.pem")
    key = os.path.join(folder, "server-key.pem")
    if not os.path.exists(cert):
        # Valid for ten years: the clients' system clock may run years ahead in the test run.
        subprocess.run(
            ["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "3653",
             "-keyout", key, "-out", cert, "-subj", "/CN=localhost",
             "-addext", "subjectAltName=DNS:localhost,IP:127.0.0.1"],
            check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return cert, key


class Keeper:
    def __init__(self, folder):
        self.folder = folder
        os.makedirs(folder, exist_ok=True)

    async def handle_DATA(self, server, session, envelope):
        count = len([n for n in os.listdir(self.folder) if n.endswith(".eml")])
        name = os.path.join(self.folder, "%04d.eml" % (count + 1))
        temporary = name + ".part"
        with open(temporary, "wb") as out:
            out.write(b"X-Envelope-From: " + envelope.mail_from.encode() + b"\r\n")
            out.write(b"X-Envelope-To: " + ",".join(envelope.rcpt_tos).encode() + b"\r\n")
            out.write(envelope.original_content)
        os.rename(temporary, name)
        return "250 Message accepted"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--mode", choices=["starttls", "plain"], default="starttls")
    parser.add_argument("--mail-dir", required=True)
    parser.add_argument("--cert-dir", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    args = parser.parse_args()

    def authenticator(server, session, envelope, mechanism, auth_data):
        ok = (isinstance(auth_data, LoginPassword)
              and auth_data.login == args.user.encode()
              and auth_data.password == args.password.encode())
        return AuthResult(success=ok, handled=False)

    options = dict(authenticator=authenticator, auth_required=True)
    if args.mode == "starttls":
        cert, key = make_certificate(args.cert_dir)
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(cert, key)
        options.update(tls_context=context, require_starttls=True, auth_require_tls=True)
    else:
        options.update(auth_require_tls=False)

    controller = Controller(Keeper(args.mail_dir), hostname="127.0.0.1", port=args.port,
                            **options)
    controller.start()
    print("ready", flush=True)
    signal.sigwait([signal.SIGTERM, signal.SIGINT])
    controller.stop()
    return 0


if __name__ == "__main__":
    # Blocked before the server's thread starts, so only sigwait sees them.
    signal.pthread_sigmask(signal.SIG_BLOCK, [signal.SIGTERM, signal.SIGINT])
    sys.exit(main())
