// The built-in virtual cameras, one per transport family: what a program sees when no
// configuration file is given. A configuration file's [device] section starts from the device of
// its transport here (core/config.cpp) and overrides single fields.
#include <cstring>

#include "core/device_record.h"
#include "core/devices.h"
#include "imaging/convert.h"

namespace sim {

namespace {

constexpr uint32_t Ipv4(uint32_t a, uint32_t b, uint32_t c, uint32_t d) { return a << 24 | b << 16 | c << 8 | d; }

// Locally administered MAC addresses 02:51:58:xx:xx:xx, split as the record keeps them: the upper
// two bytes in macAddrHigh, the lower four in macAddrLow.
constexpr uint32_t kMacHigh = 0x0251;

// The type is stored as given, so one camera serves for each type that LayoutOf maps to kGigE.
// Depth3D starts from this template too: a field changed here also changes the 3D camera unless
// Depth3D sets it again, as it does the current address but not the subnet mask, gateway or device
// version.
DeviceTemplate GigE(uint32_t type) {
    DeviceTemplate tmpl;
    QX_CC_DEVICE_INFO& r = tmpl.record;
    r.majorVer = 2;  // GigE Vision 2.0
    r.minorVer = 0;
    r.macAddrHigh = kMacHigh;
    // With kMacHigh this reads 02:51:58:20:50:01. NamesDevice tells GigE devices apart by the MAC
    // before it looks at a serial number, so another device of the same transport type needs a
    // value of its own.
    r.macAddrLow = 0x58205001;
    r.transportLayerType = type;
    r.devTypeInfo = 1;  // area-scan camera
    // The transport members share storage in a union, so only the one that LayoutOf selects for
    // the type may be filled; SerialOf and the other readers choose it the same way.
    QX_GIGE_DEVICE_INFO& g = r.specialInfo.gigEInfo;
    // The option field holds several modes OR-ed together, while ipCfgCurrent names the single one
    // in use.
    g.ipCfgOption = QX_GIGE_IP_CONFIG_STATIC | QX_GIGE_IP_CONFIG_DHCP | QX_GIGE_IP_CONFIG_LLA;
    g.ipCfgCurrent = QX_GIGE_IP_CONFIG_STATIC;
    g.currentIp = Ipv4(192, 168, 10, 21);
    g.currentSubNetMask = Ipv4(255, 255, 255, 0);
    g.defultGateWay = Ipv4(192, 168, 10, 1);
    SetFieldText(g.manufacturerName, "Quorix");
    SetFieldText(g.modelName, "QX-G2050M");
    SetFieldText(g.deviceVersion, "1.4.2.2311");
    SetFieldText(g.manufacturerSpecificInfo, "GigE Vision mono area scan 2048x1536");
    SetFieldText(g.serialNumber, "QG2050M00001");
    SetFieldText(g.userDefinedName, "Line-A");
    g.netExport = Ipv4(192, 168, 10, 2);
    // The maximum size stays 0 here, and the VirtualDevice constructor raises it to this image
    // size, so the sensor becomes 2048x1536.
    tmpl.settings.width = 2048;
    tmpl.settings.height = 1536;
    tmpl.settings.pixelFormat = QX_GVSP_PIX_MONO8;
    return tmpl;
}

DeviceTemplate Usb3(uint32_t type) {
    DeviceTemplate tmpl;
    QX_CC_DEVICE_INFO& r = tmpl.record;
    r.majorVer = 1;  // USB3 Vision 1.0
    r.minorVer = 0;
    r.transportLayerType = type;
    r.devTypeInfo = 1;
    QX_USB3_DEVICE_INFO& u = r.specialInfo.usb3VInfo;
    // In USB endpoint addresses the top bit gives the direction: 0x81 is endpoint 1 towards the
    // host, 0x01 is endpoint 1 towards the device.
    u.crtlInEndPoint = 0x81;
    u.crtlOutEndPoint = 0x01;
    u.streamEndPoint = 0x82;
    u.eventEndPoint = 0x83;
    u.idVendor = 0x5158;
    u.idProduct = 0x3001;
    u.deviceNumber = 0;
    // This text repeats idVendor and idProduct in hexadecimal and the serial number below. Nothing
    // derives it from them, so they have to be changed together.
    SetFieldText(u.deviceGUID, "5158-3001-QU1220C00017");
    SetFieldText(u.vendorName, "Quorix");
    SetFieldText(u.modelName, "QX-U1220C");
    SetFieldText(u.familyName, "QX-U");
    SetFieldText(u.deviceVersion, "2.1.0.2402");
    SetFieldText(u.manufacturerName, "Quorix");
    SetFieldText(u.serialNumber, "QU1220C00017");
    SetFieldText(u.userDefinedName, "Bench-Color");
    // Binary-coded decimal: 0x300 stands for USB 3.0.
    u.bcdUSB = 0x300;
    u.nDeviceAddress = 7;
    tmpl.settings.width = 1920;
    tmpl.settings.height = 1200;
    // A raw Bayer mosaic has one colour sample per pixel, so a frame is as large as a mono one:
    // 1920 * 1200 = 2304000 bytes.
    tmpl.settings.pixelFormat = QX_GVSP_PIX_BAYER_RG8;
    return tmpl;
}

// Takes no type, unlike its neighbours, because LayoutOf maps a single type to kCamL. A second
// type added there would have to be passed in, or the record would carry the wrong one.
DeviceTemplate CameraLink() {
    DeviceTemplate tmpl;
    QX_CC_DEVICE_INFO& r = tmpl.record;
    r.majorVer = 2;  // Camera Link 2.0
    r.minorVer = 0;
    r.transportLayerType = QX_CAMERALINK_DEVICE;
    r.devTypeInfo = 1;
    QX_CamL_DEV_INFO& c = r.specialInfo.camLinfo;
    SetFieldText(c.portID, "/dev/ttyS3");
    SetFieldText(c.modelName, "QX-C2040M");
    SetFieldText(c.familyName, "QX-C");
    SetFieldText(c.deviceVersion, "1.0.3.2208");
    SetFieldText(c.manufacturerName, "Quorix");
    SetFieldText(c.serialNumber, "QC2040M00005");
    tmpl.settings.width = 2048;
    tmpl.settings.height = 1088;
    tmpl.settings.pixelFormat = QX_GVSP_PIX_MONO8;
    return tmpl;
}

// CML, CXP and XOF devices sit behind a frame grabber and share one record layout.
DeviceTemplate FrameGrabber(uint32_t type) {
    DeviceTemplate tmpl;
    QX_CC_DEVICE_INFO& r = tmpl.record;
    r.majorVer = 1;
    r.minorVer = 0;
    r.transportLayerType = type;
    r.devTypeInfo = 1;
    QX_CML_DEVICE_INFO& f = r.specialInfo.cmlInfo;
    SetFieldText(f.vendorName, "Quorix");
    SetFieldText(f.userDefinedName, "");
    // The last branch takes whatever is neither CML nor CXP, so a further type mapped to
    // kFrameGrabber would come out with the XOF camera's identity until it gets a branch here.
    if (type == QX_GENTL_CAMERALINK_DEVICE) {
        SetFieldText(f.interfaceID, "QXF-CL2-0");
        SetFieldText(f.modelName, "QX-C4020M");
        SetFieldText(f.manufacturerInfo, "Camera Link full, QXF-CL2 frame grabber");
        SetFieldText(f.deviceVersion, "1.1.0.2305");
        SetFieldText(f.serialNumber, "QC4020M00009");
        SetFieldText(f.userDefinedName, "Inspect-CL");
        SetFieldText(f.DeviceID, "QXF-CL2-0-Dev0");
        tmpl.settings.width = 4096;
        tmpl.settings.height = 2160;
    } else if (type == QX_GENTL_CXP_DEVICE) {
        SetFieldText(f.interfaceID, "QXF-CXP4-0");
        SetFieldText(f.modelName, "QX-X1205M");
        SetFieldText(f.manufacturerInfo, "CoaXPress 2.0, CXP-12 x4");
        SetFieldText(f.deviceVersion, "3.0.1.2404");
        SetFieldText(f.serialNumber, "QX1205M00021");
        SetFieldText(f.userDefinedName, "Inspect-CXP");
        SetFieldText(f.DeviceID, "QXF-CXP4-0-Dev0");
        tmpl.settings.width = 4096;
        tmpl.settings.height = 3000;
    } else {
        SetFieldText(f.interfaceID, "QXF-XOF2-0");
        SetFieldText(f.modelName, "QX-F6504M");
        SetFieldText(f.manufacturerInfo, "CoaXPress over Fiber, 2 x 25 Gb/s");
        SetFieldText(f.deviceVersion, "1.0.0.2409");
        SetFieldText(f.serialNumber, "QF6504M00002");
        SetFieldText(f.userDefinedName, "Inspect-XOF");
        SetFieldText(f.DeviceID, "QXF-XOF2-0-Dev0");
        tmpl.settings.width = 3072;
        tmpl.settings.height = 2048;
    }
    tmpl.settings.pixelFormat = QX_GVSP_PIX_MONO8;
    return tmpl;
}

// ---- The 3D camera: a GigE device that streams depth maps, with its calibration in the Scan3d
// nodes (imaging/point_cloud.h turns its frames into points).
DeviceTemplate Depth3D() {
    DeviceTemplate tmpl = GigE(QX_GIGE_DEVICE);
    QX_CC_DEVICE_INFO& r = tmpl.record;
    // Replaces the MAC taken over from GigE with 02:51:58:20:3D:01. Both cameras have the same
    // transport type, so with equal addresses NamesDevice could not tell them apart.
    r.macAddrLow = 0x58203D01;
    QX_GIGE_DEVICE_INFO& g = r.specialInfo.gigEInfo;
    g.currentIp = Ipv4(192, 168, 10, 23);
    SetFieldText(g.modelName, "QX-G3D640");
    SetFieldText(g.manufacturerSpecificInfo, "GigE Vision 3D depth camera 640x480");
    SetFieldText(g.serialNumber, "QG3D64000003");
    SetFieldText(g.userDefinedName, "Depth-A");
    DeviceSettings& d = tmpl.settings;
    d.width = 640;
    d.height = 480;
    d.pixelFormat = kPixCoord3DC16;
    d.scan3d = true;
    d.scan3dCoordinateScale = 0.05;  // 0.05 mm per unit: 0 .. 3.3 m behind the offset
    // A depth value of 1000 gives Z = 1000 * 0.05 + 300 = 350 mm, and the largest 16-bit value,
    // 65535, gives 3576.75 mm.
    d.scan3dCoordinateOffset = 300.0;
    d.scan3dFocalLength = 600.0;
    // The optical axis meets the centre of the image, counted from pixel 0: (640 - 1) / 2 = 319.5
    // and (480 - 1) / 2 = 239.5. A change of width or height moves both.
    d.scan3dPrincipalPointU = 319.5;
    d.scan3dPrincipalPointV = 239.5;
    d.scan3dInvalidDataValue = 0;
    return tmpl;
}

}  // namespace

// Chooses by record layout, not by exact type, so a virtual or GenTL GigE type gets the GigE
// camera with the requested type in its record.
DeviceTemplate TemplateFor(uint32_t transportLayerType) {
    switch (LayoutOf(transportLayerType)) {
        case RecordLayout::kGigE: return GigE(transportLayerType);
        case RecordLayout::kUsb3: return Usb3(transportLayerType);
        case RecordLayout::kCamL: return CameraLink();
        case RecordLayout::kFrameGrabber: return FrameGrabber(transportLayerType);
        case RecordLayout::kNone: break;
    }
    // The record starts zeroed and the settings keep the DeviceSettings defaults, such as
    // 1280x1024 mono.
    DeviceTemplate tmpl;  // a type without a variant: only the header means anything
    tmpl.record.transportLayerType = transportLayerType;
    return tmpl;
}

// Depth3D is named directly because it shares QX_GIGE_DEVICE with the first entry: TemplateFor
// gives the mono camera for that type and never the 3D one.
std::vector<DeviceTemplate> DefaultDeviceTemplates() {
    return {TemplateFor(QX_GIGE_DEVICE),           TemplateFor(QX_USB_DEVICE),
            TemplateFor(QX_CAMERALINK_DEVICE),     TemplateFor(QX_GENTL_CAMERALINK_DEVICE),
            TemplateFor(QX_GENTL_CXP_DEVICE),      TemplateFor(QX_GENTL_XOF_DEVICE),
            Depth3D()};
}

}  // namespace sim
