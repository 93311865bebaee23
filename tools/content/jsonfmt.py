# Compact, readable JSON: a value goes on one line when it fits; an object entry keeps its name and
# placement on its first line; anything else puts its members one per line.
import json

WIDTH = 120
HEADER_KEYS = ("type", "enabled", "template", "name", "active", "tag", "layer", "position", "rotation", "scale")

def _num(v):
    if isinstance(v, bool):
        return "true" if v else "false"
    if isinstance(v, float):
        r = round(v, 4)
        if r == int(r) and abs(r) < 1e9:
            return str(int(r))
        return repr(r)
    return json.dumps(v)

def inline(v):
    if isinstance(v, dict):
        if not v:
            return "{}"
        return "{ " + ", ".join(json.dumps(k) + ": " + inline(x) for k, x in v.items()) + " }"
    if isinstance(v, list):
        if not v:
            return "[]"
        return "[" + ", ".join(inline(x) for x in v) + "]"
    if v is None:
        return "null"
    if isinstance(v, (int, float, bool)):
        return _num(v)
    return json.dumps(v, ensure_ascii=False)

def fmt(v, indent=0, prefix_len=0):
    s = inline(v)
    if indent + prefix_len + len(s) <= WIDTH or not isinstance(v, (dict, list)) or not v:
        return s
    pad = " " * (indent + 2)
    if isinstance(v, dict):
        header = [k for k in v if k in HEADER_KEYS]
        rest = [k for k in v if k not in HEADER_KEYS]
        if header and rest:
            first = "{ " + ", ".join(json.dumps(k) + ": " + inline(v[k]) for k in header) + ","
            lines = []
            for i, k in enumerate(rest):
                key = json.dumps(k) + ": "
                lines.append(pad + key + fmt(v[k], indent + 2, len(key)) + ("," if i + 1 < len(rest) else " }"))
            return first + "\n" + "\n".join(lines)
        parts = [json.dumps(k) + ": " + inline(x) for k, x in v.items()]
        if all(len(p) <= 60 for p in parts):
            # Short members share lines, filled up to the width.
            lines, line = [], ""
            for p in parts:
                if line and len(pad) + len(line) + len(p) + 2 > WIDTH:
                    lines.append(pad + line + ",")
                    line = p
                else:
                    line = p if not line else line + ", " + p
            lines.append(pad + line)
            return "{\n" + "\n".join(lines) + "\n" + " " * indent + "}"
        items = []
        for k, x in v.items():
            key = json.dumps(k) + ": "
            items.append(pad + key + fmt(x, indent + 2, len(key)))
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + fmt(x, indent + 2, 0) for x in v]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"

def dump(v):
    return fmt(v) + "\n"
