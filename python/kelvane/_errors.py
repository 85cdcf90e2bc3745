"""The exception of a file that Kelvane cannot read."""


class OpenError(Exception):
    """A C3D file that could not be opened, or that changed while it was read.

    ``code`` is the open code (1 to 8, as ``kelvane-cli`` exits with 10 + code;
    9 when the file changed while it was read) and ``message`` the program's
    message for it, which is also the exception's text.
    """

    def __init__(self, code: int, message: str):
        super().__init__(code, message)
        self.code = code
        self.message = message

    def __str__(self) -> str:
        return self.message
