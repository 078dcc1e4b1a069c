"""Serves the built page at http://127.0.0.1:8080/ (or the port given) until stopped. The
page's text files go gzipped to a browser that accepts it."""
import email.utils
import functools
import gzip
import http.server
import io
import os
import sys
import threading

# Nothing but the page's own files, as the page's own policy says too. The editor panes
# write their own style sheet, as an inline style.
POLITIKA = ("default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; "
            "style-src 'self' 'unsafe-inline'; img-src 'self'; connect-src 'self'; "
            "worker-src 'self'; manifest-src 'self'; object-src 'none'; base-uri 'none'")


class Obsluha(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".js": "text/javascript",
        ".wasm": "application/wasm",
        ".model": "application/octet-stream",
        # The models travel gzipped as files of their own: no Content-Encoding.
        ".gz": "application/octet-stream",
        ".webmanifest": "application/manifest+json",
        ".html": "text/html; charset=utf-8",
        ".css": "text/css; charset=utf-8",
    }

    # The text files; the models travel gzipped as files of their own, the module is small.
    KOMPRIMOVANE = {".html", ".css", ".js", ".json", ".webmanifest", ".txt", ".svg"}
    _gzip = {}  # path -> (mtime_ns, gzipped bytes), made once per version of a file
    _zamok = threading.Lock()

    def send_head(self):
        cesta = self.translate_path(self.path)
        if os.path.isdir(cesta) and self.path.split("?")[0].endswith("/"):
            cesta = os.path.join(cesta, "index.html")
        if (os.path.splitext(cesta)[1] not in self.KOMPRIMOVANE or not os.path.isfile(cesta)
                or "gzip" not in self.headers.get("Accept-Encoding", "")):
            return super().send_head()
        st = os.stat(cesta)
        zmena = self.headers.get("If-Modified-Since")
        if zmena and "If-None-Match" not in self.headers:
            try:
                if int(st.st_mtime) <= email.utils.parsedate_to_datetime(zmena).timestamp():
                    self.send_response(304)
                    self.end_headers()
                    return None
            except (TypeError, ValueError, IndexError, OverflowError):
                pass
        with self._zamok:
            ulozeny = Obsluha._gzip.get(cesta)
            if not ulozeny or ulozeny[0] != st.st_mtime_ns:
                with open(cesta, "rb") as f:
                    ulozeny = (st.st_mtime_ns, gzip.compress(f.read(), 9, mtime=0))
                Obsluha._gzip[cesta] = ulozeny
        telo = ulozeny[1]
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(cesta))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(telo)))
        self.send_header("Last-Modified", self.date_time_string(int(st.st_mtime)))
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return io.BytesIO(telo)

    def end_headers(self):
        self.send_header("Content-Security-Policy", POLITIKA)
        # The browser keeps every file and asks whether it changed before using it.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, *args):
        pass


class Server(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A browser that stops a download (a model whose language is no longer wanted)
        # is no fault of the server's.
        if isinstance(sys.exc_info()[1], (ConnectionResetError, BrokenPipeError)):
            return
        super().handle_error(request, client_address)


def main():
    koren = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    obsluha = functools.partial(Obsluha, directory=koren)
    with Server(("127.0.0.1", port), obsluha) as server:
        print(f"Lexadra: http://127.0.0.1:{server.server_address[1]}/", flush=True)
        server.serve_forever()


if __name__ == "__main__":
    main()
