#!/usr/bin/env python3
"""Serves the browser build: static files from one folder, gzip-compressed for browsers that
take it (as a real host would), WebAssembly with its own type, nothing cached between builds."""
import argparse
import gzip
import http.server
import os
import socketserver

TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
         ".html": "text/html; charset=utf-8", ".json": "application/json", ".png": "image/png"}


def handler_for(root):
    compressed = {}  # path -> (mtime, gzip bytes)

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            self.answer(True)

        def do_HEAD(self):
            self.answer(False)

        def answer(self, with_body):
            name = self.path.split("?", 1)[0].split("#", 1)[0]
            if name.endswith("/"):
                name += "index.html"
            path = os.path.realpath(os.path.join(root, name.lstrip("/")))
            # Only files inside the served folder, whatever the request's dots and links say.
            if not path.startswith(os.path.realpath(root) + os.sep) or not os.path.isfile(path):
                self.send_error(404)
                return
            with open(path, "rb") as f:
                body = f.read()
            encoding = None
            if "gzip" in self.headers.get("Accept-Encoding", ""):
                mtime = os.path.getmtime(path)
                cached = compressed.get(path)
                if not cached or cached[0] != mtime:
                    cached = (mtime, gzip.compress(body, 6))
                    compressed[path] = cached
                body, encoding = cached[1], "gzip"
            self.send_response(200)
            self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
            self.send_header("Content-Length", str(len(body)))
            self.send_header("Cache-Control", "no-cache")
            if encoding:
                self.send_header("Content-Encoding", encoding)
            self.end_headers()
            if with_body:
                self.wfile.write(body)

        def log_message(self, *args):
            pass

    return Handler


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8088)
    parser.add_argument("folder")
    options = parser.parse_args()
    socketserver.ThreadingTCPServer.allow_reuse_address = True
    with socketserver.ThreadingTCPServer((options.host, options.port), handler_for(options.folder)) as server:
        print(f"web: http://{options.host}:{server.server_address[1]}/", flush=True)
        server.serve_forever()


if __name__ == "__main__":
    main()
