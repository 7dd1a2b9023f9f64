// Keeps the source where the mask is opaque: cuts an image to the mask item's shape.
varying highp vec2 qt_TexCoord0;
uniform lowp float qt_Opacity;
uniform lowp sampler2D source;
uniform lowp sampler2D maskSource;

void main()
{
    gl_FragColor = texture2D(source, qt_TexCoord0) * texture2D(maskSource, qt_TexCoord0).a * qt_Opacity;
}
