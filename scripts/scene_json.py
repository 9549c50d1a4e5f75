"""Pieces of scene data shared by the generators under scripts/: an object and
a button's call. Importing scripts put scripts/ on sys.path first."""


def call(target, component, operation, argument=None):
    """A call of a component's operation on the object whose id is target."""
    c = {"target": {"ref": target}, "component": component, "operation": operation}
    if argument is not None:
        c["argument"] = argument
    return c


def node(name, components, children=None, oid=None, active=True):
    """An object with its components; an id, inactive and children only when given."""
    o = {"name": name, "components": components}
    if oid:
        o["id"] = oid
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    return o
