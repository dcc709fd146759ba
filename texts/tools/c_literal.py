"""C++ string literals that give back exactly the bytes they were made from."""


def c_literal(data):
    """A quoted literal: printable ASCII as it is (", \\ and ? escaped, the last so that
    no trigraph can form), every other byte as a three-digit octal escape. Octal, not
    \\x, because a hex escape would swallow a following hex digit or letter."""
    out = ['"']
    for byte in data:
        if byte in (0x22, 0x5C, 0x3F):
            out.append('\\' + chr(byte))
        elif 0x20 <= byte <= 0x7E:
            out.append(chr(byte))
        else:
            out.append('\\%03o' % byte)
    out.append('"')
    return ''.join(out)
