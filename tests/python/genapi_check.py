#!/usr/bin/env python3
"""Judges the virtual cameras' device descriptions with the GenICam reference GenApi.

For every virtual device it takes the GenICam XML from the SDK (libQuorix.so, driven through
ctypes), loads it into genicam.genapi.NodeMap, connects the node map to a port that reads and
writes the device's register memory through QX_CC_ReadMemory / QX_CC_WriteMemory, and checks that
  - GenApi reads the values the SDK's node functions give (Width, Height, PixelFormat,
    ExposureTime, Gain, texts, ...), and writes through the registers reach the node functions;
  - persistable (streamable) nodes and selectors are declared, and a selected node follows its
    selector;
  - every node of the description has the interface type and access mode QX_XML_GetNodeInterfaceType
    and QX_XML_GetNodeAccessMode report, idle and while grabbing (Width read-only), with the
    device's own locks (TriggerSoftware with another trigger source);
  - an XML handed over with --xml (the one a Java program got through the library for the first
    GigE camera) is the SDK's XML of that camera.

Usage: genapi_check.py --sdk build/lib/libQuorix.so [--xml file]
Prints one line per failure and ends with "genapi-check: N checks, M failed"; exits 1 on failure.
"""
import argparse
import ctypes
import sys

from genicam.genapi import AbstractPort, EAccessMode, NodeMap

ALL_TRANSPORTS = 0xFFFFFFFF
DEVICE_LIST_BYTES = 2056
ACCESS_CONTROL = 3
XML_CAPACITY = 0x300000


class Checker:
    def __init__(self):
        self.checks = 0
        self.failures = 0

    def equal(self, what, expected, actual):
        self.checks += 1
        if expected != actual:
            self.failures += 1
            print(f"FAIL {what}: expected {expected!r}, got {actual!r}")

    def true(self, what, condition):
        self.equal(what, True, bool(condition))


class Sdk:
    """The SDK functions the check uses, with their C signatures."""

    def __init__(self, path):
        lib = ctypes.CDLL(path)
        vp, i64, u32 = ctypes.c_void_p, ctypes.c_int64, ctypes.c_uint32
        signatures = {
            "QX_CC_Initialize": [],
            "QX_CC_Finalize": [],
            "QX_CC_EnumDevices": [u32, vp],
            "QX_CC_CreateHandle": [ctypes.POINTER(vp), vp],
            "QX_CC_OpenDevice": [vp, u32, ctypes.c_uint16],
            "QX_CC_CloseDevice": [vp],
            "QX_CC_DestroyHandle": [vp],
            "QX_CC_StartGrabbing": [vp],
            "QX_CC_StopGrabbing": [vp],
            "QX_XML_GetGenICamXML": [vp, vp, u32, ctypes.POINTER(u32)],
            "QX_XML_GetNodeAccessMode": [vp, ctypes.c_char_p, ctypes.POINTER(u32)],
            "QX_XML_GetNodeInterfaceType": [vp, ctypes.c_char_p, ctypes.POINTER(u32)],
            "QX_CC_ReadMemory": [vp, vp, i64, i64],
            "QX_CC_WriteMemory": [vp, vp, i64, i64],
            "QX_CC_GetIntValueEx": [vp, ctypes.c_char_p, vp],
            "QX_CC_SetIntValueEx": [vp, ctypes.c_char_p, i64],
            "QX_CC_GetEnumValue": [vp, ctypes.c_char_p, vp],
            "QX_CC_SetEnumValueByString": [vp, ctypes.c_char_p, ctypes.c_char_p],
            "QX_CC_GetFloatValue": [vp, ctypes.c_char_p, vp],
            "QX_CC_SetFloatValue": [vp, ctypes.c_char_p, ctypes.c_float],
            "QX_CC_GetBoolValue": [vp, ctypes.c_char_p, ctypes.POINTER(ctypes.c_bool)],
            "QX_CC_GetStringValue": [vp, ctypes.c_char_p, vp],
        }
        for name, args in signatures.items():
            function = getattr(lib, name)
            function.argtypes = args
            function.restype = ctypes.c_int32
            setattr(self, name, function)

    def call(self, name, *args):
        status = getattr(self, name)(*args) & 0xFFFFFFFF
        if status != 0:
            raise RuntimeError(f"{name} returned 0x{status:08X}")


class RegisterPort(AbstractPort):
    """The device's register memory, as GenApi's port "Device" reaches it."""

    def __init__(self, sdk, handle):
        super().__init__()
        self.sdk, self.handle = sdk, handle

    def is_open(self):
        return True

    def get_access_mode(self):
        return EAccessMode.RW

    def read(self, address, length):
        buffer = ctypes.create_string_buffer(length)
        self.sdk.call("QX_CC_ReadMemory", self.handle, buffer, address, length)
        return buffer.raw

    def write(self, address, value):
        data = bytes(value)
        buffer = ctypes.create_string_buffer(data, len(data))
        self.sdk.call("QX_CC_WriteMemory", self.handle, buffer, address, len(data))


class Device:
    """An open virtual device with the node functions' view of its features."""

    def __init__(self, sdk, record):
        self.sdk = sdk
        self.handle = ctypes.c_void_p()
        sdk.call("QX_CC_CreateHandle", ctypes.byref(self.handle), record)
        sdk.call("QX_CC_OpenDevice", self.handle, ACCESS_CONTROL, 0)

    def close(self):
        self.sdk.QX_CC_CloseDevice(self.handle)
        self.sdk.QX_CC_DestroyHandle(self.handle)

    def xml(self):
        buffer = ctypes.create_string_buffer(XML_CAPACITY)
        length = ctypes.c_uint32()
        self.sdk.call("QX_XML_GetGenICamXML", self.handle, buffer, XML_CAPACITY, ctypes.byref(length))
        return buffer.raw[: length.value].decode("utf-8")

    def described(self, function, name):
        value = ctypes.c_uint32()
        status = getattr(self.sdk, function)(self.handle, name.encode(), ctypes.byref(value)) & 0xFFFFFFFF
        return value.value if status == 0 else f"status 0x{status:08X}"

    def integer(self, name):
        record = (ctypes.c_int64 * 12)()
        self.sdk.call("QX_CC_GetIntValueEx", self.handle, name.encode(), record)
        return record[0]

    def enumeration(self, name):
        record = (ctypes.c_uint32 * 70)()
        self.sdk.call("QX_CC_GetEnumValue", self.handle, name.encode(), record)
        return record[0]

    def float(self, name):
        record = (ctypes.c_float * 7)()
        self.sdk.call("QX_CC_GetFloatValue", self.handle, name.encode(), record)
        return record[0]

    def boolean(self, name):
        value = ctypes.c_bool()
        self.sdk.call("QX_CC_GetBoolValue", self.handle, name.encode(), ctypes.byref(value))
        return value.value

    def string(self, name):
        record = ctypes.create_string_buffer(272)
        self.sdk.call("QX_CC_GetStringValue", self.handle, name.encode(), record)
        return record.value.decode("utf-8")


def single(value):
    """A number as the 4-byte float registers and the node functions hold it."""
    return ctypes.c_float(value).value


def node_map_of(device):
    node_map = NodeMap()
    node_map.load_xml_from_string(device.xml())
    port = RegisterPort(device.sdk, device.handle)
    node_map.connect(port, "Device")
    return node_map, port


def check_values(check, device, node_map, label):
    for name in ("Width", "Height", "OffsetX", "WidthMax", "PayloadSize", "AcquisitionFrameCount"):
        check.equal(f"{label} {name}", device.integer(name), node_map.get_node(name).value)
    for name in ("PixelFormat", "TriggerMode", "TestPattern"):
        check.equal(f"{label} {name} value", device.enumeration(name), node_map.get_node(name).get_int_value())
    for name in ("ExposureTime", "Gain", "AcquisitionFrameRate", "ResultingFrameRate"):
        check.equal(f"{label} {name}", device.float(name), single(node_map.get_node(name).value))
    check.equal(f"{label} AcquisitionFrameRateEnable", device.boolean("AcquisitionFrameRateEnable"),
                node_map.get_node("AcquisitionFrameRateEnable").value)
    for name in ("DeviceModelName", "DeviceSerialNumber", "DeviceUserID"):
        check.equal(f"{label} {name}", device.string(name), node_map.get_node(name).value)
    width = node_map.get_node("Width")
    sdk_width = (ctypes.c_int64 * 12)()
    device.sdk.call("QX_CC_GetIntValueEx", device.handle, b"Width", sdk_width)
    check.equal(f"{label} Width range", (sdk_width[2], sdk_width[1], sdk_width[3]), (width.min, width.max, width.inc))


def check_described_nodes(check, device, node_map, label):
    for node in node_map.nodes:
        name = node.node.name
        check.equal(f"{label} interface type of {name}", int(node.node.principal_interface_type),
                    device.described("QX_XML_GetNodeInterfaceType", name))
        check.equal(f"{label} access mode of {name}", int(node.node.get_access_mode()),
                    device.described("QX_XML_GetNodeAccessMode", name))


def check_device(check, sdk, record, index):
    device = Device(sdk, record)
    try:
        node_map, _ = node_map_of(device)
        model = node_map.get_node("DeviceModelName").value
        label = f"device {index} ({model})"
        check_values(check, device, node_map, label)
        check_described_nodes(check, device, node_map, label + " idle")

        # GenApi writes through the registers; the node functions see the change, and the reverse.
        width = node_map.get_node("Width")
        wanted = width.min + width.inc * 3
        width.value = wanted
        check.equal(f"{label} Width written by GenApi", wanted, device.integer("Width"))
        node_map.get_node("PixelFormat").value = "Mono16" if model.endswith("M") else "BayerRG8"
        check.equal(f"{label} PixelFormat written by GenApi",
                    node_map.get_node("PixelFormat").get_int_value(), device.enumeration("PixelFormat"))
        device.sdk.call("QX_CC_SetFloatValue", device.handle, b"ExposureTime", 2500.0)
        check.equal(f"{label} ExposureTime written by the node function", 2500.0,
                    node_map.get_node("ExposureTime").value)
        node_map.get_node("DeviceUserID").value = "GenApi"
        check.equal(f"{label} DeviceUserID written by GenApi", "GenApi", device.string("DeviceUserID"))
        check_values(check, device, node_map, label + " after writes")

        # Persistable settings and selectors as the description declares them.
        check.true(f"{label} Width streamable", node_map.get_node("Width").node.is_streamable())
        check.true(f"{label} DeviceModelName not streamable", not node_map.get_node("DeviceModelName").node.is_streamable())
        for selector, selected in (("ChunkSelector", "ChunkEnable"), ("EventSelector", "EventNotification")):
            check.equal(f"{label} {selector} selects", [selected],
                        [f.node.name for f in node_map.get_node(selector).node.selected_features])
        # A selected node reads the value of the entry its selector points at.
        node_map.get_node("ChunkSelector").value = "Width"
        node_map.get_node("ChunkEnable").value = True
        check.true(f"{label} ChunkEnable of Width", device.boolean("ChunkEnable"))
        device.sdk.call("QX_CC_SetEnumValueByString", device.handle, b"ChunkSelector", b"Gain")
        check.equal(f"{label} ChunkEnable of Gain", False, node_map.get_node("ChunkEnable").value)

        # The device's own lock: TriggerSoftware is not available with another trigger source.
        device.sdk.call("QX_CC_SetEnumValueByString", device.handle, b"TriggerSource", b"Line0")
        check.equal(f"{label} TriggerSoftware with Line0", int(EAccessMode.NA),
                    int(node_map.get_node("TriggerSoftware").node.get_access_mode()))
        device.sdk.call("QX_CC_SetEnumValueByString", device.handle, b"TriggerSource", b"Software")

        # While grabbing the geometry locks: GenApi and the SDK agree it is read-only.
        sdk.call("QX_CC_StartGrabbing", device.handle)
        try:
            check.equal(f"{label} Width while grabbing", int(EAccessMode.RO),
                        int(node_map.get_node("Width").node.get_access_mode()))
            check_described_nodes(check, device, node_map, label + " grabbing")
        finally:
            sdk.call("QX_CC_StopGrabbing", device.handle)
        check.equal(f"{label} Width after grabbing", int(EAccessMode.RW),
                    int(node_map.get_node("Width").node.get_access_mode()))
    finally:
        device.close()
    return model


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--sdk", required=True, help="path of libQuorix.so")
    parser.add_argument("--xml", help="XML of the first GigE camera as a Java program got it")
    args = parser.parse_args()

    check = Checker()
    sdk = Sdk(args.sdk)
    sdk.call("QX_CC_Initialize")
    try:
        if args.xml:
            with open(args.xml, encoding="utf-8") as handed:
                java_xml = handed.read()
            devices = ctypes.create_string_buffer(DEVICE_LIST_BYTES)
            sdk.call("QX_CC_EnumDevices", 1, devices)
            record = ctypes.c_void_p.from_buffer(devices, 8).value
            device = Device(sdk, record)
            try:
                check.equal("XML through the library", device.xml(), java_xml)
            finally:
                device.close()
        devices = ctypes.create_string_buffer(DEVICE_LIST_BYTES)
        sdk.call("QX_CC_EnumDevices", ALL_TRANSPORTS, devices)
        count = ctypes.c_uint32.from_buffer(devices, 0).value
        check.true("devices to judge", count > 0)
        for index in range(count):
            record = ctypes.c_void_p.from_buffer(devices, 8 + 8 * index).value
            check_device(check, sdk, record, index)
    finally:
        sdk.QX_CC_Finalize()
    print(f"genapi-check: {check.checks} checks, {check.failures} failed")
    return 1 if check.failures else 0


if __name__ == "__main__":
    sys.exit(main())
