"""What the end-to-end and accessibility cases' fixtures share."""


def chosen_desktops(config, known):
    """The desktops asked for with --desktops, of those in `known`; all of
    them where none are asked for."""
    asked = asked_desktops(config)
    return [n for n in known if n in asked] if asked else list(known)


def asked_desktops(config):
    return [n for value in config.getoption("desktops") or [] for n in value.split(",") if n]


def case_name(item):
    """A name for a case's files: its test and its parameters."""
    return item.name.replace("[", "-").replace("]", "").replace("/", "_")


def failed(request):
    """Whether the case that requested the fixture has failed so far."""
    return any(getattr(request.node, "report_" + when, None) and getattr(request.node, "report_" + when).failed
               for when in ("setup", "call"))
