# A stand-in recorder that records the raw form post it gets (request line, headers, body) and refuses the read.
import http.server
import sys


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def do_POST(self):
        length = int(self.headers.get("Content-Length", 0))
        body = self.rfile.read(length)
        with open(sys.argv[1], "wb") as record:
            record.write(self.requestline.encode() + b"\n" + bytes(self.headers) + b"\n" + body)
        answer = b"<start>\nX030104Y\n<end>\n"
        self.send_response(200)
        self.send_header("Content-Length", str(len(answer)))
        self.end_headers()
        self.wfile.write(answer)

    def log_message(self, *args):
        pass


server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
