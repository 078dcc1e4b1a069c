"""Serves the built page at http://127.0.0.1:8080/ (or the port given) until stopped."""
import functools
import http.server
import sys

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
