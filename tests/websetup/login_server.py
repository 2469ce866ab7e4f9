#!/usr/bin/env python3
"""A stand-in recorder web server on 127.0.0.1: logs every request line to a file, one per line,
and answers the login address with a page holding a form whose Enter submits to /submit."""
import http.server
import socketserver
import sys

LOG = sys.argv[1]
PAGE = b"""<!DOCTYPE html><html><head><title>Recorder</title></head>
<body style="background:#dde6ee;font-family:sans-serif">
<h2>Recorder setup</h2>
<form action="/submit" method="get"><input id="field" name="field" value="typed" autofocus></form>
</body></html>"""


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        with open(LOG, "a") as log:
            log.write("GET " + self.path + "\n")
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.send_header("Set-Cookie", "session=abc; Max-Age=3600")
        self.send_header("Cache-Control", "max-age=3600")
        self.send_header("Content-Length", str(len(PAGE)))
        self.end_headers()
        self.wfile.write(PAGE)

    def log_message(self, *args):
        pass


class Server(http.server.HTTPServer):
    def server_bind(self):
        # HTTPServer looks its own name up, which waits for a resolver this machine may not have.
        socketserver.TCPServer.server_bind(self)
        self.server_name, self.server_port = self.server_address[:2]


server = Server(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
