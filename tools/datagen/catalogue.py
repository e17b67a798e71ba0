"""The parameter catalogue of every device family (autopTranslator_<family>.xml).

The catalogue is described once with small builders; each family passes its
own facts (model names, counts, codecs, what its phones have) and gets a
document of the objects, sub-objects and items its firmware understands.
"""

from dsskey import OVERRIDES, TYPES
from models import family_models, family_series, series_members
from xmlout import Element

EN = [("Disabled", 0), ("Enabled", 1)]


class Item:
    def __init__(self, name, kind, default="", *, choices=None, maxlength=512, nsd="", rng="", tip="",
                 regex=""):
        self.name, self.kind, self.default = name, kind, str(default)
        self.choices = choices or []
        self.maxlength, self.nsd, self.range, self.tip, self.regex = maxlength, nsd, rng, tip, regex

    def element(self):
        attrs = [("name", self.name), ("type", self.kind), ("range", self.range), ("default", self.default)]
        if self.tip:
            attrs.append(("tip", self.tip))
        attrs.append(("no_sup_devs", self.nsd))
        e = Element("item", attrs)
        if self.kind == "cmb":
            for c in self.choices:
                show, value = c[0], c[1]
                e.add(Element("cmb", [("show", show), ("value", value), ("no_sup_devs", c[2] if len(c) > 2 else "")]))
        else:
            e.add(Element("edit", [("maxlength", self.maxlength), ("range", ""), ("regex", self.regex)]))
        return e


def cmb(name, choices, default=0, **kw):
    """A list item; `default` is the value to preselect, turned into its position."""
    values = [c[1] for c in choices]
    position = values.index(default) if default in values else 0
    return Item(name, "cmb", position, choices=choices, **kw)


def flag(name, default=0, **kw):
    return cmb(name, EN, default, **kw)


def edit(name, default="", maxlength=99, **kw):
    return Item(name, "edit", default, maxlength=maxlength, **kw)


def port(name, default, **kw):
    return edit(name, default, 5, regex="^[0-9]{0,5}$", **kw)


def number(name, default, digits, **kw):
    return edit(name, default, digits, regex="^[0-9]*$", **kw)


class Obj:
    def __init__(self, name, children, rng="", nsd=""):
        self.name, self.children, self.range, self.nsd = name, children, rng, nsd

    def element(self):
        e = Element("object", [("name", self.name), ("range", self.range), ("no_sup_devs", self.nsd)])
        for c in self.children:
            if c is not None:
                e.add(c.element())
        return e

    def count(self):
        return sum(c.count() if isinstance(c, Obj) else 1 for c in self.children if c is not None)


def seq(prefix, first, last):
    return [(f"{prefix}{v}", v) for v in range(first, last + 1)]


CODECS = [("PCMU", 0), ("PCMA", 8), ("G722", 9), ("G729", 18), ("G726-32", 102), ("iLBC", 97), ("opus", 107),
          ("AMR-WB", 112)]


class Family:
    def __init__(self, name, *, accounts, lines, memory, prog, exp, exp_keys, codecs, host_keys, ext_key,
                 date_formats, wifi="", bluetooth="", usb="", video=False, dect=False, conference=False,
                 colour_screen="", pc_port=True, v70=""):
        self.name = name
        self.accounts, self.lines, self.memory, self.prog = accounts, lines, memory, prog
        self.exp, self.exp_keys = exp, exp_keys
        self.codecs, self.host_keys, self.ext_key = codecs, host_keys, ext_key
        self.date_formats = date_formats
        self.wifi, self.bluetooth, self.usb = wifi, bluetooth, usb          # None: not on any model
        self.video, self.dect, self.conference = video, dect, conference
        self.colour_screen, self.pc_port, self.v70 = colour_screen, pc_port, v70
        self.models = [m.name for m in family_models(name)]
        self.series = family_series(name)

    def without(self, pred):
        """The support list naming the family's models for which pred is true."""
        return ",".join(m.name for m in family_models(self.name) if pred(m))


DATE_ALL = [("WWW MMM DD", 0), ("DD-MMM-YY", 1), ("YYYY-MM-DD", 2), ("DD/MM/YYYY", 3), ("MM/DD/YY", 4),
            ("DD MMM YYYY", 5), ("WWW DD MMM", 6)]
DATE_OLD = [("MM/DD/YY", 7), ("DD/MM/YY", 8), ("YY/MM/DD", 9)]


def account(f):
    transport = [("UDP", 0), ("TCP", 1), ("TLS", 2), ("DNS-NAPTR", 3)]
    if f.host_keys:
        servers = [edit("sip_server_host", "", 255, tip="Primary registrar"),
                   port("sip_server_port", "5060")]
        server_range = "2-2"
    else:
        servers = []
        server_range = "1-2"
    server = Obj("sip_server", [
        edit("address", "", 255),
        port("port", "5060"),
        cmb("transport", transport, 0),
        number("expires", "3600", 6),
        number("retry_counts", "3", 2),
        cmb("failback_mode", [("Newly Registered Server", 0), ("Return to Primary", 1), ("Primary Only", 2)], 0),
        number("failback_timeout", "3600", 5),
        flag("register_on_enable", 0),
    ], server_range)
    codec = Obj("codec", [
        flag("enable", 1),
        cmb("payload_type", f.codecs, f.codecs[0][1]),
        number("priority", "1", 2),
        edit("rtpmap", "", 5),
    ], f"1-{len(f.codecs)}")
    items = [
        flag("enable", 0),
        edit("label", "", 99),
        edit("display_name", "", 99),
        edit("auth_name", "", 99),
        edit("user_name", "", 99),
        edit("password", "", 99),
        *servers,
        flag("outbound_proxy_enable", 0),
        edit("outbound_host", "", 255),
        port("outbound_port", "5060"),
        number("outbound_proxy_fallback_interval", "3600", 5),
        cmb("shared_line", [("Disabled", 0), ("Shared Call Appearance", 1), ("Bridged Line Appearance", 2)], 0,
            tip="Shared line mode"),
        flag("register_mac", 0),
        flag("register_line", 0),
        flag("unregister_on_reboot", 0),
        number("reg_fail_retry_interval", "30", 4),
        flag("anonymous_call", 0),
        edit("anonymous_call_oncode", "", 32),
        edit("anonymous_call_offcode", "", 32),
        flag("reject_anonymous_call", 0),
        flag("missed_calllog", 1),
        flag("auto_answer", 0),
        flag("subscribe_mwi", 0),
        number("subscribe_mwi_expires", "3600", 6),
        flag("subscribe_mwi_to_vm", 0),
        edit("voice_mail", "", 99),
        cmb("ptime", [("Disabled", 0), ("10", 10), ("20", 20), ("30", 30), ("40", 40), ("50", 50), ("60", 60)], 20),
        cmb("srtp_encryption", [("Disabled", 0), ("Optional", 1), ("Compulsory", 2)], 0),
        flag("100rel_enable", 0),
        flag("precondition", 0),
        cmb("cid_source", [("FROM", 0), ("PAI", 1), ("PAI-FROM", 2), ("PRID-PAI-FROM", 3), ("PAI-RPID-FROM", 4),
                           ("RPID-FROM", 5)], 0),
        cmb("conf_type", [("Local Conference", 0), ("Network Conference", 2)], 0),
        edit("conf_uri", "", 511),
        edit("music_server_uri", "", 511),
        flag("dialoginfo_callpickup", 0),
        flag("auto_label", 0, nsd=",".join(family_series("AlderOld")) if f.name == "AlderOld" else ""),
        number("sip_listen_port", "5060", 5) if f.name != "AlderOld" else None,
    ]
    subs = [
        server,
        Obj("dtmf", [
            cmb("type", [("INBAND", 0), ("RFC2833", 1), ("SIP INFO", 2), ("AUTO", 3), ("RFC2833 + SIP INFO", 4)], 1),
            number("dtmf_payload", "101", 3),
            cmb("info_type", [("DTMF-Relay", 1), ("DTMF", 2), ("Telephone-Event", 3)], 1),
        ]),
        Obj("nat", [
            cmb("nat_traversal", [("Disabled", 0), ("STUN", 1), ("Manual NAT", 2)], 0),
            edit("stun_server", "", 255),
            port("stun_port", "3478"),
            cmb("udp_update_enable", [("Disabled", 0), ("Default", 1), ("Options", 2), ("Notify", 3)], 1),
            number("udp_update_time", "30", 5),
            flag("rport", 0),
        ]),
        Obj("session_timer", [
            flag("enable", 0),
            number("expires", "1800", 5),
            cmb("refresher", [("UAC", 0), ("UAS", 1)], 0),
        ]),
        Obj("blf", [
            edit("blf_list_uri", "", 511),
            number("subscribe_period", "1800", 6),
            cmb("subscribe_event", [("Dialog", 0), ("Presence", 1)], 0),
            edit("blf_list_code", "", 32),
            edit("blf_list_barge_in_code", "", 32),
        ], nsd="Elder DECT" if f.dect else ""),
        codec,
    ]
    if f.video:
        subs.append(Obj("video_codec", [
            flag("enable", 1),
            cmb("payload_type", [("H264", 99), ("H263", 34), ("VP8", 100)], 99),
            number("priority", "1", 2),
        ], "1-3"))
    return Obj("account", items + subs, f"1-{f.accounts}")


def network(f):
    dect_only_port = "Elder DECT" if f.dect else ""
    return Obj("network", [
        cmb("ip_address_mode", [("IPv4", 0), ("IPv6", 1), ("IPv4 & IPv6", 2)], 0),
        flag("static_dns_enable", 0),
        edit("primary_dns", "", 45),
        edit("secondary_dns", "", 45),
        edit("dhcp_host_name", "", 64),
        flag("span_to_pc_port", 0, nsd=dect_only_port),
        flag("vpn_enable", 0),
        Obj("internet_port", [
            cmb("type", [("DHCP", 0), ("PPPoE", 1), ("Static IP", 2)], 0),
            edit("ip", "", 15),
            edit("mask", "", 15),
            edit("gateway", "", 15),
            cmb("speed_duplex", [("Auto Negotiate", 0), ("Full Duplex 10Mbps", 1), ("Full Duplex 100Mbps", 2),
                                 ("Half Duplex 10Mbps", 3), ("Half Duplex 100Mbps", 4)], 0),
        ]),
        Obj("pppoe", [edit("user", "", 64), edit("password", "", 64)]),
        Obj("pc_port", [
            flag("enable", 1),
            cmb("speed_duplex", [("Auto Negotiate", 0), ("Full Duplex 10Mbps", 1), ("Full Duplex 100Mbps", 2)], 0),
        ], nsd=dect_only_port) if f.pc_port else None,
        Obj("vlan", [
            flag("internet_port_enable", 0),
            number("internet_port_vid", "1", 4),
            cmb("internet_port_priority", seq("", 0, 7), 0),
            flag("pc_port_enable", 0, nsd=dect_only_port),
            number("pc_port_vid", "1", 4, nsd=dect_only_port),
            cmb("pc_port_priority", seq("", 0, 7), 0, nsd=dect_only_port),
            flag("dhcp_enable", 1),
            number("dhcp_option", "132", 3),
        ]),
        Obj("802_1x", [
            cmb("mode", [("Disabled", 0), ("EAP-MD5", 1), ("EAP-TLS", 2), ("EAP-PEAP/MSCHAPv2", 3),
                         ("EAP-TTLS/EAP-MSCHAPv2", 4), ("EAP-PEAP/GTC", 5), ("EAP-TTLS/EAP-GTC", 6),
                         ("EAP-FAST", 7, "Alder-110" if f.name == "AlderOld" else "")], 0),
            edit("identity", "", 64),
            edit("md5_password", "", 64),
            edit("root_cert_url", "", 511),
            edit("client_cert_url", "", 511),
        ]),
        Obj("lldp", [flag("enable", 1), number("packet_interval", "60", 4)]),
        Obj("cdp", [flag("enable", 1), number("packet_interval", "60", 4)]),
        Obj("qos", [number("rtptos", "46", 2), number("signaltos", "26", 2)]),
        Obj("port", [port("http", "80"), port("https", "443"), port("min_rtpport", "11780"),
                     port("max_rtpport", "12780")]),
        Obj("snmp", [flag("enable", 0), port("port", "161"), edit("trust_ip", "", 255)]),
    ])


def auto_provision():
    return Obj("auto_provision", [
        flag("pnp_enable", 1),
        flag("power_on", 1),
        cmb("custom.protect", EN, 0),
        number("attempt_expired_time", "5", 3),
        number("attempt_before_failed", "3", 2),
        number("retry_delay_after_file_transfer_failed", "5", 3),
        flag("reboot_force.enable", 0),
        cmb("update_file_mode", [("Overwrite", 0), ("Incremental", 1)], 0),
        Obj("server", [edit("url", "", 511), edit("username", "", 64), edit("password", "", 64)]),
        Obj("dhcp_option", [flag("enable", 1), edit("list_user_options", "", 128)]),
        Obj("repeat", [flag("enable", 0), number("minutes", "1440", 5)]),
        Obj("weekly", [flag("enable", 0), edit("begin_time", "00:00", 5), edit("end_time", "00:00", 5),
                       number("dayofweek", "0123456", 7)]),
        Obj("aes_key", [edit("com", "", 16), edit("mac", "", 16)]),
    ])


def local_time(f):
    dates = f.date_formats
    return Obj("local_time", [
        edit("time_zone", "+8", 6),
        edit("time_zone_name", "China(Beijing)", 64),
        edit("ntp_server1", "pool.ntp.org", 255),
        edit("ntp_server2", "", 255),
        number("interval", "1000", 5),
        cmb("summer_time", [("Disabled", 0), ("Enabled", 1), ("Automatic", 2)], 2),
        cmb("dst_time_type", [("By Date", 0), ("By Week", 1)], 0),
        edit("start_time", "1/1/0", 32),
        edit("end_time", "12/31/23", 32),
        number("offset_time", "60", 4),
        cmb("time_format", [("12 Hour format", 0), ("24 Hour format", 1)], 1),
        cmb("date_format", dates, dates[0][1] if dates[0][1] == 7 else 2),
        flag("manual_time_enable", 0),
        flag("manual_ntp_srv_prior", 0),
        flag("dhcp_time", 0),
    ])


def voice(f):
    tones = ["dial", "ring", "busy", "congestion", "callwaiting", "dialrecall", "info", "stutter", "message",
             "autoanswer"]
    return Obj("voice", [
        flag("vad", 0),
        flag("cng", 1),
        flag("echo_canceller", 1),
        number("side_tone", "3", 2),
        flag("tone_play_locally", 1),
        Obj("tone", [edit("country", "Custom", 32)] + [edit(t, "", 512) for t in tones]),
        Obj("jib", [flag("adaptive", 1), number("min", "60", 3), number("max", "240", 3),
                    number("normal", "120", 3)]),
        Obj("handfree", [number("spk_vol", "8", 2), number("tone_vol", "8", 2)]),
        Obj("handset", [number("spk_vol", "8", 2), number("tone_vol", "8", 2)],
            nsd="Elder Conference" if f.conference else ""),
        Obj("headset", [number("spk_vol", "8", 2), number("tone_vol", "8", 2)],
            nsd="Elder Conference" if f.conference else ""),
        Obj("ring", [number("vol", "8", 2)]),
    ])


def features(f):
    subs = [
        Obj("dnd", [
            flag("enable", 0),
            flag("allow", 1),
            edit("on_code", "", 32),
            edit("off_code", "", 32),
            flag("emergency_enable", 1),
            edit("emergency_authorized_number", "", 511),
        ]),
        Obj("intercom", [flag("allow", 1), flag("mute", 0), flag("tone", 1), flag("barge", 0)],
            nsd="Elder Conference" if f.conference else ""),
        Obj("pickup", [
            flag("direct_pickup_enable", 0),
            edit("direct_pickup_code", "", 32),
            flag("group_pickup_enable", 0),
            edit("group_pickup_code", "", 32),
            flag("blf_audio_enable", 0),
            flag("blf_visual_enable", 0),
        ]),
        Obj("call_park", [flag("enable", 0), edit("park_code", "", 32), edit("park_retrieve_code", "", 32),
                          flag("park_ring", 0)]),
        Obj("action_uri", [flag("enable", 1), edit("limit_ip", "", 255)]),
    ]
    items = [
        number("auto_answer_delay", "3", 1),
        flag("auto_answer_tone", 1),
        flag("redial_tone", 0),
        cmb("key_as_send", [("Disabled", 0), ("#", 1), ("*", 2)], 1),
        cmb("busy_tone_delay", [("0", 0), ("3", 3), ("5", 5)], 0),
        flag("direct_ip_call_enable", 1),
        flag("allow_mute", 1),
        flag("hide_feature_access_codes.enable", 0),
        flag("send_pound_key", 0),
        flag("dtmf.hide", 0),
        flag("dtmf.replace_tran", 0),
        edit("dtmf.transfer", "", 32),
        flag("play_hold_tone.enable", 1),
        number("play_hold_tone.interval", "30", 3),
        flag("reboot_in_talk_enable", 0),
        flag("missed_call_popup.enable", 1),
        flag("voice_mail_popup.enable", 1),
        edit("call_num_filter", ",-", 32),
        number("relog_offtime", "5", 4),
        flag("save_call_history", 1),
        flag("headset_prior", 0, nsd="Elder Conference" if f.conference else ""),
        flag("headset_training", 0, nsd="Elder Conference" if f.conference else ""),
        cmb("normal_refuse_code", [("480 Temporarily Unavailable", 480), ("486 Busy Here", 486),
                                   ("603 Decline", 603)], 486),
        cmb("dnd_refuse_code", [("480 Temporarily Unavailable", 480), ("486 Busy Here", 486),
                                ("603 Decline", 603)], 480),
        flag("text_message_popup.enable", 1),
        flag("transfer_via_dsskey", 0) if not f.dect else None,
    ]
    return Obj("features", items + subs)


def forward():
    def kind(name, extra=()):
        return Obj(name, [flag("enable", 0), edit("target", "", 99), edit("on_code", "", 32),
                          edit("off_code", "", 32), *extra])
    return Obj("forward", [
        cmb("mode", [("Phone", 0), ("Custom", 1)], 0),
        flag("international.enable", 1),
        kind("always"),
        kind("busy"),
        kind("no_answer", [number("timeout", "2", 2, tip="Rings before forwarding")]),
    ])


def call_waiting():
    return Obj("call_waiting", [flag("enable", 1), flag("tone", 1), edit("on_code", "", 32),
                                edit("off_code", "", 32)])


def phone_setting(f):
    if f.colour_screen == "all":
        light = [cmb("active_backlight_level", seq("", 1, 10), 10),
                 cmb("inactive_backlight_level", [("Off", 0), ("Low", 1)], 1)]
    else:
        light = [cmb("active_backlight_level", [("Low", 1), ("Middle", 2), ("High", 3)], 2),
                 cmb("inactive_backlight_level", [("Off", 0), ("Low", 1)], 1),
                 number("contrast", "6", 2, nsd=f.colour_screen)]
    return Obj("phone_setting", [
        cmb("backlight_time", [("Always On", 0), ("Always Off", 1), ("15s", 15), ("30s", 30), ("60s", 60),
                               ("120s", 120), ("300s", 300), ("600s", 600), ("1800s", 1800)], 60),
        *light,
        edit("ring_type", "Ring1.wav", 64),
        flag("called_party_info_display.enable", 1),
        flag("predial_autodial", 0),
        number("inter_digit_time", "4", 2),
        flag("missed_call_power_led_flash.enable", 1),
        flag("mail_power_led_flash_enable", 1),
        flag("is_deal180", 1),
        flag("logon_wizard", 0),
        number("ringing_timeout", "180", 4),
        number("ringback_timeout", "180", 4),
        flag("emergency.number.enable", 1),
        edit("emergency.number", "112,911,110", 99),
        Obj("screensaver", [
            cmb("wait_time", [("15s", 15), ("30s", 30), ("1min", 60), ("2min", 120), ("5min", 300),
                              ("10min", 600), ("30min", 1800), ("1h", 3600)], 600),
            cmb("mode", [("System", 0), ("Custom", 1)], 0),
        ], nsd=f.without(lambda m: m.screen.startswith("#b") or m.screen.startswith("#c"))),
        Obj("lcd_logo", [cmb("mode", [("Disabled", 0), ("System logo", 1), ("Custom logo", 2)], 1),
                         edit("text", "", 32)]),
    ])


def phone_lock():
    return Obj("phone_lock", [
        flag("enable", 0),
        cmb("lock_key_type", [("Menu Key", 0), ("Function Keys", 1), ("Talk Keys", 2), ("All Keys", 3)], 3),
        number("unlock_pin", "123", 15),
        number("lock_time_out", "0", 4),
        edit("emergency_number", "112,911,110", 99),
    ])


def security():
    return Obj("security", [
        flag("trust_certificates", 1),
        cmb("ca_cert", [("Default Certificates", 0), ("Custom Certificates", 1), ("All Certificates", 2)], 2),
        cmb("dev_cert", [("Default Certificates", 0), ("Custom Certificates", 1)], 0),
        flag("cn_validation", 0),
        cmb("tls_version", [("Auto", 0), ("TLS 1.0", 1), ("TLS 1.1", 2), ("TLS 1.2", 3)], 0),
        edit("user_password", "", 99, tip="user:password"),
        flag("var_enable", 0),
        Obj("user_name", [edit("user", "user", 32), edit("admin", "admin", 32), edit("var", "var", 32)]),
    ])


def wui():
    return Obj("wui", [flag("http_enable", 1), flag("https_enable", 1), flag("quick_login", 0),
                       edit("secure_domain_list", "", 511), number("session_timeout", "600", 5)])


def remote_phonebook():
    return Obj("remote_phonebook", [
        edit("display_name", "", 99),
        number("flash_time", "21600", 6),
        flag("enable_incoming_lookup", 0),
        Obj("data", [edit("url", "", 511), edit("name", "", 99)], "1-5"),
    ])


def ldap():
    return Obj("ldap", [
        flag("enable", 0),
        edit("name_filter", "", 255),
        edit("number_filter", "", 255),
        edit("host", "", 255),
        port("port", "389"),
        edit("base", "", 255),
        edit("user", "", 99),
        edit("password", "", 99),
        number("max_hits", "50", 4),
        edit("name_attr", "", 255),
        edit("numb_attr", "", 255),
        edit("display_name", "%cn", 99),
        cmb("version", [("Version 2", 2), ("Version 3", 3)], 3),
        flag("lookup_for_incoming_call", 0),
        flag("ldap_sort", 0),
        flag("call_out_lookup", 1),
        cmb("tls_mode", [("LDAP", 0), ("LDAPS", 1), ("StartTLS", 2)], 0),
    ])


def key_types(kind, default_value):
    # The same support lists as the key dialogs' type lists in Dsskey.xml.
    choices = [(t[1], t[0], OVERRIDES.get((kind, t[0]), {}).get("dev_no_support", t[4]))
               for t in TYPES if kind in t[3]]
    values = [c[1] for c in choices]
    return Item("type", "cmb", values.index(default_value), choices=choices)


def dss_items(f, kind, default_value, *, label=True, history=False):
    items = [key_types(kind, default_value),
             number("line", "1", 2),
             edit("value", "", 99)]
    if label:
        items.append(edit("label", "", 99))
    items.append(edit(f.ext_key, "", 99))
    items.append(number("xml_phonebook", "", 2))
    if history:
        items.append(number("history_type", "", 1))
    return items


def keys(f):
    objs = []
    if f.lines:
        objs.append(Obj("linekey", dss_items(f, "L", 15), f"1-{f.lines}",
                        nsd=f.without(lambda m: m.lines == 0)))
    if f.memory:
        objs.append(Obj("memorykey", dss_items(f, "M", 0, label=False), f"1-{f.memory}",
                        nsd=f.without(lambda m: m.memory == 0)))
    objs.append(Obj("programablekey", dss_items(f, "P", 0, history=True), f"1-{f.prog}"))
    if f.exp:
        objs.append(Obj("expansion_module", [
            cmb("backlight_time", [("Always On", 0), ("30s", 30), ("60s", 60), ("300s", 300)], 0, rng="-1"),
            flag("page_tip", 1, rng="-1"),
            Obj("key", dss_items(f, "E", 16), f"1-{f.exp_keys}"),
        ], f"1-{f.exp}", nsd=f.without(lambda m: m.exp_modules == 0)))
    return objs


def syslog():
    return Obj("syslog", [
        cmb("mode", [("Local", 0), ("Server", 1)], 0),
        edit("server", "", 255),
        port("server_port", "514"),
        cmb("transport_type", [("UDP", 0), ("TCP", 1), ("TLS", 2)], 0),
        cmb("log_level", [("0 Emergency", 0), ("1 Alert", 1), ("2 Critical", 2), ("3 Error", 3), ("4 Warning", 4),
                          ("5 Notice", 5), ("6 Informational", 6)], 3),
        cmb("facility", [(f"local{i}", 16 + i) for i in range(8)], 16),
        flag("prepend_mac_address_enable", 0),
        flag("local_export", 1),
    ])


def lang():
    return Obj("lang", [edit("gui", "English", 32), edit("wui", "English", 32)])


def dialplan(f):
    return Obj("dialplan", [
        edit("dialnow_delay", "1", 2),
        Obj("area_code", [edit("code", "", 16), number("min_len", "1", 2), number("max_len", "15", 2),
                          edit("line_id", "", 32)]),
        Obj("replace", [edit("prefix", "", 32), edit("replace", "", 32), edit("line_id", "", 32)], "1-20"),
        Obj("dialnow", [edit("rule", "", 64), edit("line_id", "", 32)], "1-20"),
        Obj("block_out", [edit("number", "", 32), edit("line_id", "", 32)], "1-10"),
    ])


def sip(f):
    return Obj("sip", [
        port("listen_port", "5060"),
        port("tls_listen_port", "5061"),
        flag("rfc2543_hold", 0),
        flag("use_23_as_pound", 1),
        flag("trust_ctrl", 0),
        flag("send_response_by_request", 1),
        flag("notify_reboot_enable", 1),
        number("reg_surge_prevention", "0", 3),
        edit("timer_t1", "0.5", 4),
        number("timer_t2", "4", 2),
        number("timer_t4", "5", 2),
        flag("disp_incall_to_info", 0),
        flag("mac_in_ua", 0),
        flag("requesturi_e164_addglobalprefix", 0),
    ])


def distinctive_ring():
    return Obj("distinctive_ring_tones", [
        Obj("alert_info", [edit("text", "", 99), cmb("ringer", seq("Ring", 1, 8), 1)], "1-10"),
    ])


def action_url():
    events = ["setup_completed", "log_on", "log_off", "register_failed", "off_hook", "on_hook", "incoming_call",
              "outgoing_call", "call_established", "call_terminated", "dnd_on", "dnd_off", "always_fwd_on",
              "always_fwd_off", "missed_call", "transfer_call", "hold", "unhold", "mute", "unmute"]
    return Obj("action_url", [edit(e, "", 511) for e in events])


def wireless(f):
    objs = []
    if f.wifi is not None:
        objs.append(Obj("wifi", [
            flag("enable", 0),
            Obj("profile", [edit("label", "", 32), edit("ssid", "", 32),
                            cmb("security_mode", [("NONE", 0), ("WEP", 1), ("WPA-PSK", 2), ("WPA2-PSK", 3),
                                                  ("WPA-EAP", 4), ("WPA2-EAP", 5)], 3),
                            cmb("cipher_type", [("NONE", 0), ("WEP", 1), ("TKIP", 2), ("CCMP", 3),
                                                ("TKIP CCMP", 4)], 3),
                            edit("password", "", 64), number("priority", "1", 1)], "1-5"),
        ], nsd=f.wifi))
    if f.bluetooth is not None:
        objs.append(Obj("bluetooth", [flag("enable", 0), edit("adapter_name", "", 64),
                                      flag("headset_auto_connect", 1)], nsd=f.bluetooth))
    if f.usb is not None:
        objs.append(Obj("usb", [flag("enable", 1), flag("record.enable", 1), flag("screenshot.enable", 0)],
                        nsd=f.usb))
    return objs


def video():
    return Obj("video", [
        cmb("resolution", [("CIF", 0), ("VGA", 1), ("720P", 2), ("1080P", 3)], 2),
        number("bitrate", "1024", 5),
        cmb("framerate", [("15 fps", 15), ("25 fps", 25), ("30 fps", 30)], 30),
        flag("auto_exposure", 1),
        flag("camera_privacy", 0),
        flag("self_view", 1),
        cmb("call_mode", [("Audio first", 0), ("Video first", 1)], 1),
    ])


def dect_objects(f):
    return [
        Obj("handset", [
            edit("name", "", 24),
            edit("incoming_lines", "", 32),
            number("dial_out_default_line", "1", 2),
            edit("dial_out_lines", "", 32),
            flag("auto_answer", 0),
            flag("keypad_tone", 1),
            cmb("ring_melody", seq("Melody ", 1, 10), 1),
            cmb("ring_volume", seq("", 0, 5), 3),
            flag("auto_intercom", 0),
        ], f"1-{f.accounts}"),
        Obj("base", [
            flag("repeater_mode.enable", 0),
            cmb("eco_mode", [("Off", 0), ("ECO Mode", 1), ("ECO Plus", 2)], 0),
            cmb("dect_region", [("Europe", 0), ("United States", 1), ("Brazil", 2), ("Japan", 3), ("Taiwan", 4),
                                ("Korea", 5)], 0),
            number("pin_code", "0000", 4),
            number("registration_time", "180", 3),
            edit("name", "", 24),
            flag("page_handsets_on_double_press", 1),
        ]),
    ]


def conference_objects():
    return [
        Obj("mic", [
            cmb("mode", [("Omnidirectional", 0), ("Focused", 1)], 0),
            cmb("gain", seq("", 1, 10), 6),
            flag("external_mic.enable", 0, nsd="Elder-E10"),
            flag("wireless_mic.enable", 0, nsd="Elder-E10"),
            flag("noise_reduction", 1),
        ]),
        Obj("conference", [
            cmb("max_participants", [("3", 3), ("5", 5)], 5),
            flag("local_recording", 0, nsd="Elder-E10"),
            flag("auto_mute_on_join", 0),
        ]),
    ]


def translator(f):
    root = Element("autopTranslator", [("version", "1.0.4.2"), ("dev", f.name)])
    for s in f.series:
        root.add(Element("series", [("name", s)], text=series_members(s)))
    objs = [account(f), network(f), auto_provision(), local_time(f), voice(f), features(f), forward(),
            call_waiting(), phone_setting(f), phone_lock(), security(), wui(), remote_phonebook(), ldap(),
            *keys(f), syslog(), lang(), dialplan(f), sip(f), distinctive_ring(), action_url(), *wireless(f)]
    if f.video:
        objs.append(video())
    if f.dect:
        objs.extend(dect_objects(f))
    if f.conference:
        objs.extend(conference_objects())
    for o in objs:
        root.add(o.element())
    return root, objs


FAMILIES = [
    Family("AlderOld", accounts=3, lines=3, memory=10, prog=12, exp=0, exp_keys=0, codecs=CODECS[:5],
           host_keys=False, ext_key="pickup_value", date_formats=DATE_OLD, wifi=None, bluetooth=None, usb=None),
    Family("AlderNew", accounts=12, lines=16, memory=0, prog=13, exp=6, exp_keys=20, codecs=CODECS,
           host_keys=False, ext_key="pickup_value", date_formats=DATE_ALL, wifi="Alder-210",
           bluetooth="Alder-210,Alder-230", usb="Alder-210", colour_screen="Alder-250,Alder-270"),
    Family("Birch", accounts=6, lines=10, memory=10, prog=13, exp=3, exp_keys=38, codecs=CODECS[:6],
           host_keys=True, ext_key="extension", date_formats=DATE_ALL, wifi=None, bluetooth=None,
           usb="Birch-112,Birch-136", colour_screen="Birch-248"),
    Family("Cedar", accounts=16, lines=30, memory=0, prog=13, exp=6, exp_keys=40, codecs=CODECS,
           host_keys=False, ext_key="pickup_value", date_formats=DATE_ALL, wifi="Cedar-C40", bluetooth="",
           usb="", colour_screen="all"),
    Family("Damson", accounts=6, lines=16, memory=0, prog=13, exp=3, exp_keys=20, codecs=CODECS,
           host_keys=True, ext_key="extension", date_formats=DATE_ALL, wifi="", bluetooth="Damson-D20", usb="",
           video=True, colour_screen="all"),
    Family("Elder", accounts=3, lines=0, memory=0, prog=11, exp=0, exp_keys=0, codecs=CODECS,
           host_keys=False, ext_key="pickup_value", date_formats=DATE_ALL, wifi=None, bluetooth="Elder-E10",
           usb="Elder-E10", conference=True, colour_screen="Elder-E30"),
    Family("Elder-DECT", accounts=10, lines=0, memory=0, prog=7, exp=0, exp_keys=0, codecs=CODECS[:6],
           host_keys=False, ext_key="pickup_value", date_formats=DATE_ALL, wifi=None, bluetooth=None, usb=None,
           dect=True, colour_screen="all", pc_port=False),
]
