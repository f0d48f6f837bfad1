import QuorixWrapper.CameraControlException;
import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QX_XML_AccessMode;
import QuorixWrapper.QuorixDefines.QX_XML_InterfaceType;
import java.io.ByteArrayInputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import javax.xml.parsers.DocumentBuilderFactory;
import org.w3c.dom.Document;
import org.w3c.dom.Element;
import org.w3c.dom.Node;
import org.w3c.dom.NodeList;

/**
 * The camera's device description: its GenICam XML saved to a file, and its categories and feature
 * nodes listed with the interface type and present access mode the SDK reports for each. Ends by
 * reading the register behind {@code Width}, found through the XML, with {@code QX_CC_ReadMemory}.
 *
 * <pre>
 * scripts/demo.sh DeviceDescriptionExample [serial number] [output file, default device-description.xml]
 * </pre>
 */
public final class DeviceDescriptionExample {
    private DeviceDescriptionExample() {}

    public static void main(String[] args) throws Exception {
        ExampleSupport.Camera camera = ExampleSupport.start(args);
        Path output = Paths.get(args.length > 1 ? args[1] : "device-description.xml");
        try {
            String xml = Quorix.QX_XML_GetGenICamXMLEx(camera.handle);
            if (xml.isEmpty()) {
                System.err.println("The camera gave no description.");
                return;
            }
            byte[] bytes = xml.getBytes(StandardCharsets.UTF_8);
            Files.write(output, bytes);
            System.out.println("  description: " + bytes.length + " bytes saved to " + output.toAbsolutePath());

            // The XML comes from the device: no document type, so no entity can make the parser
            // read a file or fetch a URL.
            DocumentBuilderFactory factory = DocumentBuilderFactory.newInstance();
            factory.setFeature("http://apache.org/xml/features/disallow-doctype-decl", true);
            Document document = factory.newDocumentBuilder().parse(new ByteArrayInputStream(bytes));
            Map<String, Element> nodes = nodesByName(document);
            listCategory(camera.handle, nodes, "Root", 1);
            readWidthRegister(camera.handle, nodes);
        } finally {
            camera.close();
            Quorix.QX_CC_Finalize();
        }
    }

    /** Every element of the description that names a node, by its name. */
    private static Map<String, Element> nodesByName(Document document) {
        Map<String, Element> nodes = new HashMap<>();
        NodeList children = document.getDocumentElement().getChildNodes();
        for (int i = 0; i < children.getLength(); ++i) {
            if (children.item(i) instanceof Element) {
                Element element = (Element) children.item(i);
                nodes.put(element.getAttribute("Name"), element);
            }
        }
        return nodes;
    }

    /** A category and, indented below it, its features; subcategories in turn. */
    private static void listCategory(Handle handle, Map<String, Element> nodes, String name, int depth)
            throws CameraControlException {
        Element category = nodes.get(name);
        if (category == null) return;
        String indent = "  ".repeat(depth);
        System.out.println(indent + name);
        for (String feature : children(category, "pFeature")) {
            Element node = nodes.get(feature);
            if (node != null && node.getTagName().equals("Category")) {
                listCategory(handle, nodes, feature, depth + 1);
                continue;
            }
            QX_XML_InterfaceType type = Quorix.QX_XML_GetNodeInterfaceType(handle, feature);
            QX_XML_AccessMode mode = Quorix.QX_XML_GetNodeAccessMode(handle, feature);
            System.out.printf("%s  %-28s %-18s %s%n", indent, feature, type == null ? "?" : type.name(),
                    mode == null ? "?" : mode.name());
        }
    }

    private static List<String> children(Element element, String tag) {
        List<String> texts = new ArrayList<>();
        for (Node child = element.getFirstChild(); child != null; child = child.getNextSibling()) {
            if (child instanceof Element && ((Element) child).getTagName().equals(tag)) {
                texts.add(child.getTextContent().trim());
            }
        }
        return texts;
    }

    /** Follows Width's pValue to its register and reads that register's bytes. */
    private static void readWidthRegister(Handle handle, Map<String, Element> nodes) {
        Element width = nodes.get("Width");
        List<String> value = width == null ? List.of() : children(width, "pValue");
        Element register = value.isEmpty() ? null : nodes.get(value.get(0));
        if (register == null || children(register, "Address").isEmpty() || children(register, "Length").isEmpty()) {
            System.out.println("  Width has no plain register in this description.");
            return;
        }
        long address = Long.decode(children(register, "Address").get(0));
        int length = Integer.parseInt(children(register, "Length").get(0));
        boolean bigEndian = children(register, "Endianess").contains("BigEndian");
        byte[] bytes = new byte[length];
        int status = Quorix.QX_CC_ReadMemory(handle, bytes, address, length);
        if (!ExampleSupport.tryCall("QX_CC_ReadMemory", status)) return;
        long number = 0;
        for (int i = 0; i < length; ++i) {
            int at = bigEndian ? i : length - 1 - i;
            number = number << 8 | (bytes[at] & 0xFF);
        }
        System.out.printf("  register %s at 0x%X: %d (Width node: %s)%n", register.getAttribute("Name"), address,
                number, ExampleSupport.intNode(handle, "Width"));
    }
}
