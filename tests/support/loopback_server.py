#!/usr/bin/env python3
"""A loopback HTTP server for the network tests: serves FOLDER under /files/
and answers a few bad ways on purpose. Prints its port on the first line.

  /files/NAME        the file FOLDER/NAME (404 when absent)
  /status/CODE       an empty answer with that status
  /html              a 200 error page in HTML
  /truncated         promises 4000 bytes of XML, sends 100 and hangs up
  /big/BYTES         a 200 answer of BYTES bytes
  /loop              redirects to itself
  /hang              accepts and never answers
  /slow/NAME         the file FOLDER/NAME dribbled out in 20 pieces over about 1 s
"""
import http.server
import os
import sys
import time

FOLDER = sys.argv[1]


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def answer(self, code, body=b"", kind="application/xml", length=None):
        self.send_response(code)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body) if length is None else length))
        self.end_headers()
        self.wfile.write(body)
        self.wfile.flush()

    def do_GET(self):
        path = self.path.split("?")[0]
        if path.startswith("/files/"):
            name = os.path.basename(path[len("/files/"):])
            full = os.path.join(FOLDER, name)
            if not name or not os.path.isfile(full):
                return self.answer(404, b"<html><body>Not Found</body></html>", "text/html")
            with open(full, "rb") as f:
                return self.answer(200, f.read())
        if path.startswith("/status/"):
            return self.answer(int(path[len("/status/"):]), b"<data><version>9</version></data>")
        if path == "/html":
            return self.answer(200, b"<!DOCTYPE html><html><head><title>Oops</title></head><body><p>Try later<br></body></html>",
                               "text/html")
        if path == "/truncated":
            self.answer(200, b"<data><version>9</version>" + b" " * 74, length=4000)
            self.close_connection = True
            return
        if path.startswith("/big/"):
            size = int(path[len("/big/"):])
            return self.answer(200, b"<data><version>9</version><pad>" + b"x" * size + b"</pad></data>")
        if path == "/loop":
            self.send_response(302)
            self.send_header("Location", "/loop")
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if path.startswith("/slow/"):
            name = os.path.basename(path[len("/slow/"):])
            full = os.path.join(FOLDER, name)
            if not name or not os.path.isfile(full):
                return self.answer(404, b"")
            with open(full, "rb") as f:
                body = f.read()
            self.send_response(200)
            self.send_header("Content-Type", "application/xml")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            step = max(1, (len(body) + 19) // 20)
            for at in range(0, len(body), step):
                self.wfile.write(body[at:at + step])
                self.wfile.flush()
                time.sleep(0.05)
            return
        if path == "/hang":
            time.sleep(120)
            return
        self.answer(404, b"")


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass  # a client that hung up on purpose


server = Server(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
